// A streaming XML reader for the files Corvane imports (TMX, TBX), on expat. It never reads an
// external DTD or entity and refuses entity declarations, so a file can neither reach the
// network nor grow by entity expansion; a document type declaration that only names an
// external DTD (as OmegaT writes it) is allowed and ignored. The document is read in the
// encoding its byte-order mark or XML declaration names (UTF-8 when neither does): UTF-16,
// ISO-8859-1, Windows-1252 and every other single-byte or double-byte encoding iconv knows; one
// that cannot be read is refused with its name.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

// A malformed or refused document, with the 1-based line and column of the fault.
class XmlError : public std::runtime_error {
public:
    XmlError(std::string message, unsigned long line, unsigned long column);
    unsigned long line() const { return line_; }
    unsigned long column() const { return column_; }
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
    unsigned long line_;
    unsigned long column_;
};

using XmlAttributes = std::vector<std::pair<std::string, std::string>>;

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(const std::string& name, const XmlAttributes& attributes) = 0;
    virtual void EndElement(const std::string& name) = 0;
    virtual void Characters(std::string_view text) = 0;
};

// The value of an attribute; empty when absent.
std::string AttributeOf(const XmlAttributes& attributes, std::string_view name);

class XmlParser {
public:
    explicit XmlParser(XmlHandler& handler);
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // Feeds the document in pieces; `last` on the final one. A handler's exception aborts
    // the parse and is passed on as an XmlError at the current position.
    void Feed(std::string_view data, bool last);
    // Reads a whole file, reporting the bytes read so far to `progress` after each piece.
    void ParseFile(const std::string& path, const std::function<void(uint64_t done, uint64_t total)>& progress = {});
    // Where the parser stands now (1-based), for handlers that find a fault of their own.
    unsigned long Line() const;
    unsigned long Column() const;

private:
    struct Impl;
    Impl* impl_;
};

}  // namespace corvane
