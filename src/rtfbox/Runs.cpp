// Runs of equal format and their printed forms.
#include "rtfbox/Runs.h"

#include <charconv>

#include "automation/Json.h"
#include "platform/TextEncoding.h"

namespace rtfbox {
namespace {

// Turns a document into runs of equal format, prints a run as a JSON object, and gives the whole
// document as plain text. RunsOf walks the items once and copies text and format into each run, so
// RunAsJson needs no document. PlainTextOf does not go through runs; it reads the items directly.
std::string FloatText(float value) {
    char buffer[32];
    // Without a precision, to_chars gives the shortest text that reads back to the same float,
    // with a dot in any locale: 10.5f becomes 10.5. It writes no terminating zero, so the string
    // is built from the end pointer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

const char* Bool(bool value) { return value ? "true" : "false"; }

}  // namespace

std::vector<Run> RunsOf(const Document& document) {
    std::vector<Run> runs;
    const auto& items = document.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const CharFormat& format = document.Format(i);
        // Testing runs.empty() first keeps items[i - 1] from being read at i == 0.
        if (runs.empty() || items[i - 1].format != items[i].format) {
            // Two table entries never hold equal formats, so equal indexes mean equal formats.
            runs.push_back({{}, format});
        }
        platform::AppendUtf8(runs.back().text, items[i].codePoint);
    }
    return runs;
}

std::string RunAsJson(const Run& run) {
    const CharFormat& f = run.format;
    std::string json = "{\"text\":" + automation::JsonQuote(run.text);
    json += ",\"font\":" + automation::JsonQuote(f.fontName);
    json += ",\"charset\":" + std::to_string(f.charset);
    json += ",\"size\":" + FloatText(f.size);
    json += ",\"bold\":" + std::string(Bool(f.bold));
    json += ",\"italic\":" + std::string(Bool(f.italic));
    json += ",\"underline\":" + std::string(Bool(f.underline));
    json += ",\"shadow\":" + std::string(Bool(f.shadow));
    json += ",\"emboss\":" + std::string(Bool(f.emboss));
    json += ",\"strike\":" + std::string(Bool(f.extraA));
    json += ",\"caps\":" + std::string(Bool(f.extraB));
    json += ",\"offset\":" + FloatText(f.offset);
    json += ",\"colour\":" + std::to_string(f.colour);
    if (!f.carried.empty()) json += ",\"carried\":" + automation::JsonQuote(f.carried);
    json += "}";
    return json;
}

std::string PlainTextOf(const Document& document) {
    std::string text;
    text.reserve(document.size());
    for (const auto& item : document.items()) {
        // One item gives one character, so a '\r' followed by a '\v' becomes two newlines.
        const char32_t cp = item.codePoint == U'\r' || item.codePoint == U'\v' ? U'\n' : item.codePoint;
        platform::AppendUtf8(text, cp);
    }
    return text;
}

}  // namespace rtfbox
