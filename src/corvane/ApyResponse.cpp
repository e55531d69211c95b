// APY's HTML for segments and its JSON answers.
#include "corvane/ApyResponse.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "automation/Utf8.h"

namespace corvane {
namespace {

// Translates between segments and the server's formats. On the way out ToApyHtml escapes text and
// numbers the inline codes as empty elements; on the way back FromApyHtml decodes the HTML and
// rewrites it as an Apertium stream, so that FromApertiumStream does the matching of codes to the
// source. The two JSON readers work apart from this and give nullopt for an answer of the wrong
// shape instead of throwing.
void AppendHtmlText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
}

// "&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#N;", "&#xH;"; anything else stays as it is.
std::size_t DecodeEntity(const std::string& html, std::size_t at, std::string& out) {
    // A semicolon more than 10 characters on is not taken as the end of an entity, so the "&" of
    // "salt & pepper, mixed;" is plain text. The longest code point in hex, "&#x10FFFF;", has its
    // semicolon at distance 9 and fits.
    const std::size_t end = html.find(';', at);
    if (end == std::string::npos || end - at > 10) {
        out += '&';
        return at + 1;
    }
    const std::string name = html.substr(at + 1, end - at - 1);
    static const std::pair<const char*, const char*> kNamed[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    for (const auto& [entity, text] : kNamed) {
        if (name == entity) {
            out += text;
            return end + 1;
        }
    }
    // For "&#x41;" the name is "#x41", the digits "41" and the code 65, which gives "A".
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits = name.substr(hex ? 2 : 1);
        char* stop = nullptr;
        const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
        // The whole of the digits must be consumed, and zero, surrogates and values above 0x10FFFF
        // are refused because they are not characters the text can hold.
        if (!digits.empty() && stop && *stop == '\0' && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            out += automation::ToUtf8(static_cast<char32_t>(code));
            return end + 1;
        }
    }
    // Only the "&" is consumed, so the characters after it are read again as ordinary text and
    // nothing is lost.
    out += '&';
    return at + 1;
}

}  // namespace

// Codes are numbered from 0 in piece order, whatever they contain: the text "a<b", a code and the
// text "c" become "a&lt;b<t0/>c". The reader relies on this numbering to find the source's codes
// again.
std::string ToApyHtml(const Segment& source) {
    std::string out;
    int tagNumber = 0;
    for (const SegmentPiece& piece : source.pieces()) {
        if (piece.isTag) out += "<t" + std::to_string(tagNumber++) + "/>";
        else AppendHtmlText(out, piece.text);
    }
    return out;
}

std::optional<ApertiumOutput> FromApyHtml(const std::string& html, const Segment& source) {
    // Into the stream form the Apertium reader takes: text escaped, each code its superblank.
    std::string stream;
    // Holds decoded text until the next code or the end. Escaping waits for flush, so that a
    // bracket written as an entity, such as "&#91;", is escaped like a literal one.
    std::string text;
    auto flush = [&] {
        for (char c : text) {
            // An unescaped bracket would be read as the start or end of a superblank, and a lone
            // backslash as an escape.
            if (std::string_view("\\[]").find(c) != std::string_view::npos) stream += '\\';
            stream += c;
        }
        text.clear();
    };
    for (std::size_t i = 0; i < html.size();) {
        if (html[i] == '&') {
            i = DecodeEntity(html, i, text);
            continue;
        }
        if (html[i] != '<') {
            text += html[i++];
            continue;
        }
        const std::size_t end = html.find('>', i);
        if (end == std::string::npos) return std::nullopt;
        const std::string element = html.substr(i + 1, end - i - 1);
        // Accepts just the form ToApyHtml writes: "<t3/>" gives the element "t3/" and the digits
        // "3". "<t3>", "</t3>", "<t3 />" and "<br/>" all reject the whole answer.
        if (element.size() < 3 || element[0] != 't' || element.back() != '/') return std::nullopt;
        const std::string digits = element.substr(1, element.size() - 2);
        if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        // The text before the code must reach the stream first, or the code would move ahead of
        // it.
        flush();
        stream += "[{t" + digits + "}]";
        i = end + 1;
    }
    flush();
    return FromApertiumStream(stream, source);
}

std::optional<std::vector<std::string>> ReadApyPairs(const std::string& json) {
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // line tests.
    const nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
    const auto data = answer.find("responseData");
    if (data == answer.end() || !data->is_array()) return std::nullopt;
    std::vector<std::string> pairs;
    // One malformed entry rejects the whole list, while an empty array is a valid answer with no
    // pairs.
    for (const nlohmann::json& pair : *data) {
        if (!pair.is_object()) return std::nullopt;
        const auto from = pair.find("sourceLanguage");
        const auto to = pair.find("targetLanguage");
        if (from == pair.end() || to == pair.end() || !from->is_string() || !to->is_string()) return std::nullopt;
        pairs.push_back(from->get<std::string>() + "-" + to->get<std::string>());
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// An object under responseData decides for success and must then hold a translatedText string.
// Otherwise the answer counts as a refusal, which needs a reason: explanation is preferred,
// message is the fallback, and with neither the result is nullopt.
std::optional<ApyTranslation> ReadApyTranslation(const std::string& json) {
    const nlohmann::json answer = nlohmann::json::parse(json, nullptr, false);
    if (answer.is_discarded() || !answer.is_object()) return std::nullopt;
    ApyTranslation translation;
    const auto data = answer.find("responseData");
    if (data != answer.end() && data->is_object()) {
        const auto text = data->find("translatedText");
        if (text == data->end() || !text->is_string()) return std::nullopt;
        translation.ok = true;
        translation.translatedText = text->get<std::string>();
        return translation;
    }
    const auto explanation = answer.find("explanation");
    const auto message = answer.find("message");
    if (explanation != answer.end() && explanation->is_string()) translation.explanation = explanation->get<std::string>();
    else if (message != answer.end() && message->is_string()) translation.explanation = message->get<std::string>();
    else return std::nullopt;
    return translation;
}

}  // namespace corvane
