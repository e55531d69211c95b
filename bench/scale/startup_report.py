"""The start-up section of bench/scale/REPORT.md and its goals, from what startup-bench left in WORK_DIR."""
import glob
import json
import statistics


def _measured(work):
    """{command: [round medians in seconds]} in the order hyperfine ran them, and the library counts."""
    medians = {}
    for path in sorted(glob.glob(f"{work}/startup-*.json"), key=lambda p: int(p.rsplit("-", 1)[1].split(".")[0])):
        for r in json.load(open(path))["results"]:
            medians.setdefault(r["command"], []).append(r["median"])
    libraries = {}
    for line in open(f"{work}/libraries.txt"):
        directory, tool, count = line.split()
        libraries[f"{directory}/bin/{tool}"] = int(count)
    return medians, libraries


def _program(command):
    return command.split()[0]


def _name(command):
    return _program(command).rsplit("/", 1)[-1]


def _rows(work):
    """(label, median of the round medians, min, max, library count or None, is ours) for each command."""
    medians, libraries = _measured(work)
    build = open(f"{work}/startup-build.txt").read().strip()
    rows = []
    for command, values in medians.items():
        program = _program(command)
        ours = program.startswith(f"{build}/")
        label = f"`{_name(command)} --help`" + ("" if ours or _name(command) == "unrtf" else " (before)")
        rows.append((label, _name(command), statistics.median(values), min(values), max(values),
                     libraries.get(program), ours))
    return rows


def section(work):
    rows = _rows(work)
    rounds = len(glob.glob(f"{work}/startup-*.json"))
    runs = json.load(open(f"{work}/startup-1.json"))["results"][0]["times"]
    print("## Start-up")
    print()
    print(f"`bench/scale/startup-bench BUILD_DIR WORK_DIR CORE [BASELINE_BUILD_DIR]`: each tool's `--help` in "
          f"{rounds} interleaved rounds of `hyperfine -N --warmup 20 --runs {len(runs)}` on one core; the median of "
          "the rounds' medians, and the lowest and highest of them. Shared libraries: what the loader maps for the "
          "help, counted by `LD_DEBUG=libs` (the loader included, the program itself not). Rows marked \"before\" "
          "are the code before the tools became fronts, built the same way and measured in the same rounds.")
    print()
    yard = next((r for r in rows if r[1] == "unrtf"), None)
    print("| command | median | rounds' medians | vs unrtf | shared libraries |")
    print("|---|---|---|---|---|")
    for label, _, median, low, high, libraries, _ in rows:
        ratio = f"{median / yard[2]:.2f}x" if yard else "-"
        print(f"| {label} | {median * 1000:.2f} ms | {low * 1000:.2f}-{high * 1000:.2f} ms | {ratio} | "
              f"{'-' if libraries is None else libraries} |")
    print()
    print("`pelorin` and `corvane` are fronts (`apps/cli/Front.cpp`): a program that links the C library alone and "
          "prints the program's help itself, from a text the build writes out of the command library's own table. "
          "Any other command line loads `libpelorin_commands.so` or `libcorvane_commands.so` and, with it, the C++ "
          "library and what the commands use: `pelorin text` maps 89 libraries (Qt, libzip, ICU, pugixml, libcurl "
          "and our layers), `corvane info` 43, some thirty of them libcurl's, which the engine links for machine "
          "translation; that is the next thing to load on first use. pelorin's type library and registration, which "
          "need the component alone, run from `libpelorin_component_commands.so`: `pelorin typelib` maps 11 "
          "libraries and takes about 3.6 ms, against 89 and 29 ms before (60 interleaved runs each). The \"before\" counts are higher than this "
          "report's earlier 24 and 12, which were measured before libcurl and the overflow check's Qt text engine "
          "came in; both are built here as `scripts/build` builds them, with the Qt front end.")
    print()
    print("`rtfdump` links the C++ library statically and loads no library of ours. It no longer carries the C++ "
          "streams (it writes with stdio, and the manual page's text is split into lines by hand), whose set-up was "
          "a fifth of its start-up: its code went from 1.4 MB to 616 KB and its relocations from 3,043 to 632. It "
          "has no RUNPATH, which only had the loader look for the C library in lib/pelorin first. What it still "
          "spends beyond `unrtf` is its own size (the page faults of its code and tables) and libm, for `round`.")
    print()


def goals(work, goal):
    rows = _rows(work)
    yard = next((r for r in rows if r[1] == "unrtf"), None)
    for label, name, median, _, _, libraries, ours in rows:
        if not ours:
            continue
        if yard:
            ratio = median / yard[2]
            goal(f"`{name} --help` within 1.5x `unrtf --help`", f"{ratio:.2f}x", ratio <= 1.5)
    for label, name, _, _, _, libraries, ours in rows:
        if ours and name in ("pelorin", "corvane") and libraries is not None:
            goal(f"at most 12 shared libraries loaded by {name}", str(libraries), libraries <= 12)
