// OmegaT's fuzzy matcher (FindMatches, as its match pane uses it) on the benchmark's memory,
// run inside OmegaT's console mode once the project has loaded. OmegaT 3.6 applies its own
// fixed threshold. Writes one JSON line to $OMEGAT_PEER_OUT.
import org.omegat.core.Core
import org.omegat.core.events.IStopped
import org.omegat.core.statistics.FindMatches

if (binding.hasVariable('eventType') && eventType.toString() != 'LOAD') return
def out = new File(System.getenv('OMEGAT_PEER_OUT'))
if (out.exists()) return
def project = Core.getProject()
def queries = new File(System.getenv('OMEGAT_PEER_QUERIES')).readLines('UTF-8').collect { it.split('\t', 2)[1] }
queries = (0..<queries.size()).step(10).collect { queries[it] }
def stop = [isStopped: { false }] as IStopped
def matcher = new FindMatches(project.getSourceTokenizer(), 10, false, false)
matcher.search(project, queries[0], true, true, stop)
def latencies = []
queries.each { q ->
    long t = System.nanoTime()
    matcher.search(project, q, true, true, stop)
    latencies << (System.nanoTime() - t) / 1.0e6
}
latencies.sort()
def pick = { p -> latencies[Math.min(latencies.size() - 1, (int) (p / 100.0 * latencies.size()))] }
def units = project.getTransMemories().values().collect { it.getEntries().size() }.sum()
out.text = String.format(Locale.ROOT,
    '{"peer":"OmegaT","units":%d,"queries":%d,"p50_ms":%.3f,"p90_ms":%.3f,"p99_ms":%.3f}\n',
    units, latencies.size(), pick(50), pick(90), pick(99))
