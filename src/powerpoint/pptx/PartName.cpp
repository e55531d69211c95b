// Part-name checks and relationship-target resolution.
#include "powerpoint/pptx/PartName.h"

#include <vector>

namespace powerpoint::pptx {
namespace {

// Turns zip entry names and relationship targets into checked part names and builds names back
// from parts. Both directions split a path at its slashes with Segments and find a part's folder
// with FolderOf. Names coming in pass through SoundSegment, so an unsound one ends as an empty
// optional, not as an exception. PartKey folds case for comparing, while the names that are handed
// back keep their own spelling.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass, so "a%20b" gives "a b" (2 * 16 + 0 = 32) and "%2541" gives "%41",
// which is not decoded again. A cut-off or non-hex escape such as "%4" fails the whole text.
std::optional<std::string> DecodePercent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        const int high = i + 1 < text.size() ? HexValue(text[i + 1]) : -1;
        const int low = i + 2 < text.size() ? HexValue(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The views point into the caller's text, which must outlive them. Empty pieces are kept so that
// callers can reject them: "a/b/" gives "a", "b" and "".
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> segments;
    std::size_t start = 0;
    // The bound is inclusive because a trailing slash leaves start equal to the size, and that
    // last empty segment must still be added.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        segments.push_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return segments;
}

bool SoundSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (char c : segment) {
        if (c == '\\' || c == '\0') return false;
    }
    return true;
}

std::string FolderOf(std::string_view partName) {
    const std::size_t slash = partName.rfind('/');
    return slash == std::string_view::npos ? std::string("/") : std::string(partName.substr(0, slash + 1));
}

}  // namespace

std::optional<std::string> PartNameOfEntry(std::string_view entryName) {
    if (entryName.empty() || entryName.front() == '/') return std::nullopt;
    for (std::string_view segment : Segments(entryName)) {
        if (!SoundSegment(segment)) return std::nullopt;
    }
    return "/" + std::string(entryName);
}

std::string PartKey(std::string_view partName) {
    std::string key(partName);
    for (char& c : key) c = LowerAscii(c);
    return key;
}

std::optional<std::string> ResolveTarget(std::string_view sourcePartName, std::string_view target) {
    // The fragment is cut before decoding, so an escaped "%23" stays part of the name.
    const std::size_t fragment = target.find('#');
    if (fragment != std::string_view::npos) target = target.substr(0, fragment);
    const auto decoded = DecodePercent(target);
    if (!decoded || decoded->empty()) return std::nullopt;
    // The source name must begin with "/", because the first character of the joined path is
    // dropped below as the root slash.
    const std::string path = decoded->front() == '/' ? *decoded : FolderOf(sourcePartName) + *decoded;
    std::vector<std::string_view> kept;
    // From "/ppt/slides/slide1.xml", the target "../slideLayouts/x.xml" keeps ppt and slides,
    // drops slides at "..", and ends as "/ppt/slideLayouts/x.xml". Splitting after decoding means
    // that an escaped ".." or slash counts like a plain one.
    for (std::string_view segment : Segments(std::string_view(path).substr(1))) {
        if (segment == ".") continue;
        if (segment == "..") {
            if (kept.empty()) return std::nullopt;  // climbs above the package root
            kept.pop_back();
            continue;
        }
        if (!SoundSegment(segment)) return std::nullopt;
        kept.push_back(segment);
    }
    if (kept.empty()) return std::nullopt;
    std::string resolved;
    for (std::string_view segment : kept) {
        resolved += '/';
        resolved += segment;
    }
    return resolved;
}

std::string RelativeTarget(std::string_view sourcePartName, std::string_view partName) {
    const std::string folder = FolderOf(sourcePartName);
    const std::vector<std::string_view> from = Segments(std::string_view(folder).substr(1));
    const std::vector<std::string_view> to = Segments(partName.substr(1));
    // `from` ends with an empty segment (the folder's trailing slash).
    std::size_t common = 0;
    while (common + 1 < from.size() && common + 1 < to.size() && PartKey(from[common]) == PartKey(to[common])) ++common;
    std::string target;
    // From "/ppt/slides/slide1.xml" to "/ppt/slideLayouts/x.xml" one folder is common, so one
    // "../" is written for slides. The common count stops short of the file name, so the target
    // still names the file when both parts share a folder.
    for (std::size_t i = common; i + 1 < from.size(); ++i) target += "../";
    for (std::size_t i = common; i < to.size(); ++i) {
        target += to[i];
        if (i + 1 < to.size()) target += '/';
    }
    return target;
}

std::string RelationshipsPartOf(std::string_view partName) {
    if (partName == "/") return "/_rels/.rels";
    const std::string folder = FolderOf(partName);
    return folder + "_rels/" + std::string(partName.substr(folder.size())) + ".rels";
}

std::string EntryNameOf(std::string_view partName) {
    return std::string(partName.empty() || partName.front() != '/' ? partName : partName.substr(1));
}

std::string ExtensionOf(std::string_view partName) {
    const std::size_t slash = partName.rfind('/');
    const std::size_t dot = partName.rfind('.');
    // A dot before the last slash belongs to a folder name, so "/a.b/c" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
    return PartKey(partName.substr(dot + 1));
}

}  // namespace powerpoint::pptx
