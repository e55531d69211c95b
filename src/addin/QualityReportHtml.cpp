// The HTML report: plain HTML and CSS, one small script for sorting, no outside references.
#include "addin/QualityReportHtml.h"

#include <cstdio>
#include <map>

namespace addin {
namespace {

namespace checks = corvane::checks;

// Makes text fit for element content and for quoted attributes, which is why both kinds of quote
// are replaced. Each input character is looked at once, so the "&" of an entity written here is
// not escaped again. A line break inside a paragraph ('\v') becomes a visible return arrow. Other
// bytes pass unchanged, so UTF-8 sequences stay whole.
std::string Escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\v': out += "&#8629;"; break;
        default: out += c;
        }
    }
    return out;
}

// A length as a CSS percentage of the page: 72 of 720 points gives "10.000%". A page size of zero
// or less gives "0.000%" instead of a division by zero.
std::string Percent(double part, double whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f%%", whole > 0 ? part / whole * 100.0 : 0.0);
    return text;
}

// The outlines are placed absolutely inside .slide, whose position is relative, so their
// percentages follow the picture at whatever size it is drawn. With border-box the thick border
// stays inside the box's own width and height.
const char* const kStyle = R"(
body{font-family:sans-serif;margin:1.5em;color:#222;background:#f4f4f4}
h1{font-size:1.4em}
.card{display:flex;gap:1.5em;align-items:flex-start;background:#fff;border-radius:6px;padding:1em;margin:1em 0;box-shadow:0 1px 3px #0002}
.slide{position:relative;flex:0 0 420px;border:1px solid #ccc;background:#fff}
.slide img{display:block;width:100%;height:auto}
.box{position:absolute;border:3px solid #d11;box-sizing:border-box}
.box span{position:absolute;top:-1.4em;left:0;background:#d11;color:#fff;font-size:.7em;padding:0 .3em}
table{border-collapse:collapse;width:100%;font-size:.9em}
th,td{text-align:left;padding:.3em .5em;border-bottom:1px solid #ddd;vertical-align:top}
th{cursor:pointer;background:#eee;user-select:none}
.error{color:#b00}.warning{color:#a60}.ignored{opacity:.45}
code{font-size:.85em;color:#555}
)";

// The first click on a header sorts ascending and the next one turns the order round, remembered
// in the header's data-order. Cells compare as text. Appending a row that is already in the table
// moves it, so nothing is copied and the row ids stay unique.
const char* const kScript = R"(
document.querySelectorAll('table.findings th').forEach(function (header) {
  header.addEventListener('click', function () {
    var table = header.closest('table');
    var body = table.tBodies[0];
    var column = Array.prototype.indexOf.call(header.parentNode.children, header);
    var ascending = header.dataset.order !== 'asc';
    header.dataset.order = ascending ? 'asc' : 'desc';
    var rows = Array.prototype.slice.call(body.rows);
    rows.sort(function (a, b) {
      var x = a.cells[column].textContent, y = b.cells[column].textContent;
      return ascending ? x.localeCompare(y) : y.localeCompare(x);
    });
    rows.forEach(function (row) { body.appendChild(row); });
  });
});
)";

// The row's id is the finding's id, which the outlines on the slide picture link to. The severity
// name serves both as the cell's text and as its CSS class, so kStyle needs a rule under that same
// name for its colour.
std::string Row(const DeckFinding& finding) {
    const checks::Severity severity = finding.finding.severity;
    return std::string("<tr id=\"") + Escaped(finding.id) + "\"" + (finding.ignored ? " class=\"ignored\"" : "") + "><td>" +
           checks::CheckName(finding.finding.check) + "</td><td class=\"" + checks::SeverityName(severity) + "\">" +
           checks::SeverityName(severity) + "</td><td>" + Escaped(finding.place) + "</td><td>" + Escaped(finding.message) +
           (finding.ignored ? " (ignored)" : "") + "<br><code>" + Escaped(finding.id) + "</code></td></tr>\n";
}

// The class "findings" is what kScript looks for; without it the headers would not sort.
std::string Table(const std::vector<const DeckFinding*>& findings) {
    std::string out = "<table class=\"findings\"><thead><tr><th>Check</th><th>Severity</th><th>Place</th><th>Finding</th></tr>"
                      "</thead><tbody>\n";
    for (const DeckFinding* finding : findings) out += Row(*finding);
    return out + "</tbody></table>";
}

}  // namespace

std::string QualityReportHtml(const std::string& deckName, const std::vector<DeckFinding>& findings,
                              const std::vector<SlidePicture>& pictures, double pageWidth, double pageHeight) {
    // An ordered map, so the cards come in slide order, with slide 0 (the masters) first. A slide
    // without findings gets no card. The pointers refer into `findings`, which must stay unchanged
    // until the page is written.
    std::map<int, std::vector<const DeckFinding*>> bySlide;
    for (const DeckFinding& finding : findings) bySlide[finding.slide].push_back(&finding);
    std::map<int, const SlidePicture*> pictureOf;
    // If two pictures name the same slide, the later one is used.
    for (const SlidePicture& picture : pictures) pictureOf[picture.slide] = &picture;

    const std::size_t open = OpenFindings(findings);
    // The policy blocks all loading except images from data URIs, and allows the inline style and
    // script this page consists of. A picture given as a file path or web address would therefore
    // not show.
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; img-src data:; "
                      "style-src 'unsafe-inline'; script-src 'unsafe-inline'\">"
                      "<title>Quality checks: " + Escaped(deckName) + "</title><style>" + kStyle + "</style></head><body>\n";
    out += "<h1>Quality checks: " + Escaped(deckName) + "</h1><p>" + std::to_string(open) +
           (open == 1 ? " finding" : " findings");
    if (findings.size() > open) out += ", " + std::to_string(findings.size() - open) + " ignored";
    out += ".</p>\n";
    for (const auto& [slide, onSlide] : bySlide) {
        out += "<section class=\"card\" id=\"slide-" + std::to_string(slide) + "\">";
        // Masters and layouts have no slide picture to draw on, so slide 0 gets only its table.
        if (slide > 0) {
            out += "<div class=\"slide\" title=\"Slide " + std::to_string(slide) + "\">";
            const auto picture = pictureOf.find(slide);
            if (picture != pictureOf.end() && !picture->second->dataUri.empty()) {
                out += "<img alt=\"Slide " + std::to_string(slide) + "\" src=\"" + picture->second->dataUri + "\">";
            } else {
                out += "<p>Slide " + std::to_string(slide) + "</p>";
            }
            for (const DeckFinding* finding : onSlide) {
                // An ignored overflow keeps its row in the table but is not outlined.
                if (!finding->box || finding->ignored) continue;
                const powerpoint::ShapeBounds& box = *finding->box;
                // The box and the page are both in points, so their ratio holds for any picture
                // size. The link must be escaped the same way as the id in Row, or the two would
                // no longer match.
                out += "<a class=\"box\" href=\"#" + Escaped(finding->id) + "\" style=\"left:" + Percent(box.left, pageWidth) +
                       ";top:" + Percent(box.top, pageHeight) + ";width:" + Percent(box.width, pageWidth) +
                       ";height:" + Percent(box.height, pageHeight) + "\"><span>overflow</span></a>";
            }
            out += "</div>";
        }
        out += "<div style=\"flex:1\"><h2>" + (slide > 0 ? "Slide " + std::to_string(slide) : std::string("Masters and layouts")) +
               "</h2>" + Table(onSlide) + "</div></section>\n";
    }
    // The script looks up the headers as soon as it runs, so it has to come after the tables.
    out += "<script>" + std::string(kScript) + "</script></body></html>\n";
    return out;
}

}  // namespace addin
