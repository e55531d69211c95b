// The expat-based reader with its safety rules.
#include "corvane/XmlParser.h"

#include <expat.h>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <memory>

namespace corvane {
namespace {

// Feeds a document to expat piece by piece and passes its elements and text on to an XmlHandler,
// turning whatever goes wrong into an XmlError with a line and column. ParseFile reads a file in
// chunks and hands each to Feed, which runs expat; expat calls back into the static functions of
// Impl. These cannot throw through expat's C code, so they record a refusal or a caught exception
// in Impl and stop the parser, and Feed throws once XML_Parse has returned. IconvDecoder joins in
// when the document names an encoding expat lacks.
constexpr std::size_t kChunkBytes = 1 << 16;

// Encodings expat does not know itself (it reads UTF-8, UTF-16, ISO-8859-1 and US-ASCII), read
// through iconv: every single-byte encoding that keeps ASCII where XML's markup is, and the
// double-byte ones whose lead byte says that one more byte follows (Shift_JIS, GBK, Big5,
// EUC-KR). Expat refuses a table that moves an ASCII markup character.
class IconvDecoder {
public:
    explicit IconvDecoder(const char* name) : cd_(iconv_open("UTF-32LE", name)) {}
    ~IconvDecoder() {
        // A failed iconv_open yields -1, which is no descriptor and must not be closed.
        if (ok()) iconv_close(cd_);
    }
    // Two copies would close the same descriptor twice.
    IconvDecoder(const IconvDecoder&) = delete;
    IconvDecoder& operator=(const IconvDecoder&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    enum class Outcome { Character, Incomplete, Invalid };
    // Decodes exactly `length` bytes into one character.
    Outcome Decode(const char* bytes, std::size_t length, int& codePoint) {
        // Returns the descriptor to its initial shift state, so that an earlier failed or partial
        // decode cannot affect this one.
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char input[4];
        for (std::size_t i = 0; i < length; ++i) input[i] = bytes[i];
        // Room for more than one character, so that two bytes which are really two characters show
        // up as 8 bytes of output and are rejected below.
        unsigned char output[16];
        char* in = input;
        std::size_t inLeft = length;
        char* out = reinterpret_cast<char*>(output);
        std::size_t outLeft = sizeof output;
        const std::size_t result = iconv(cd_, &in, &inLeft, &out, &outLeft);
        // EINVAL is iconv's report that the input ends inside a multibyte sequence, which is how a
        // lead byte given alone is recognised.
        if (result == static_cast<std::size_t>(-1) && errno == EINVAL) return Outcome::Incomplete;
        if (result == static_cast<std::size_t>(-1) || inLeft != 0 || sizeof output - outLeft != 4) return Outcome::Invalid;
        // UTF-32LE puts the lowest byte first: AC 20 00 00 becomes 0xAC | 0x20 << 8 = 0x20AC.
        codePoint = output[0] | output[1] << 8 | output[2] << 16 | output[3] << 24;
        return Outcome::Character;
    }

private:
    iconv_t cd_;
};

// Expat calls this for a byte mapped to -2, with `bytes` at the lead byte; -1 tells it that the
// pair is malformed.
int ConvertDoubleByte(void* data, const char* bytes) {
    int codePoint = -1;
    if (static_cast<IconvDecoder*>(data)->Decode(bytes, 2, codePoint) != IconvDecoder::Outcome::Character) return -1;
    return codePoint;
}

void ReleaseDecoder(void* data) { delete static_cast<IconvDecoder*>(data); }

// True when some trail byte completes `lead` into one character.
bool TakesOneTrailByte(IconvDecoder& decoder, unsigned char lead) {
    // Trail bytes below 0x40 are not tried, so a lead byte that pairs only with those counts as
    // having none.
    for (int trail = 0x40; trail < 0x100; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        int codePoint = 0;
        if (decoder.Decode(pair, 2, codePoint) == IconvDecoder::Outcome::Character) return true;
    }
    return false;
}

}  // namespace

// The base class is initialised before reason_, so the message is still whole when what() is built
// from it and is moved only afterwards.
XmlError::XmlError(std::string message, unsigned long line, unsigned long column)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message),
      reason_(std::move(message)),
      line_(line),
      column_(column) {}

// An absent attribute and one with an empty value both give an empty string; a caller that must
// tell them apart has to search the list itself.
std::string AttributeOf(const XmlAttributes& attributes, std::string_view name) {
    for (const auto& [key, value] : attributes)
        if (key == name) return value;
    return {};
}

struct XmlParser::Impl {
    XML_Parser parser = nullptr;
    XmlHandler* handler = nullptr;
    std::string refusal;                 // why the parse was stopped by a rule of ours
    std::exception_ptr handlerFailure;  // an exception a handler threw
    unsigned long failLine = 0, failColumn = 0;
    std::string declaredEncoding;  // an encoding expat asked us to read, for the messages

    void Stop(std::string why) {
        // The first cause wins: a later refusal must not replace the reason or position already
        // recorded.
        if (refusal.empty() && !handlerFailure) {
            refusal = std::move(why);
            failLine = XML_GetCurrentLineNumber(parser);
            // Expat counts columns from 0, the messages from 1.
            failColumn = XML_GetCurrentColumnNumber(parser) + 1;
        }
        XML_StopParser(parser, XML_FALSE);
    }
    template <class F>
    void Guard(F&& f) {
        // Expat may still deliver a few callbacks after XML_StopParser, such as the end of an
        // empty element; the handler must not see them once the parse has failed.
        if (!refusal.empty() || handlerFailure) return;
        try {
            f();
        } catch (...) {
            handlerFailure = std::current_exception();
            failLine = XML_GetCurrentLineNumber(parser);
            failColumn = XML_GetCurrentColumnNumber(parser) + 1;
            XML_StopParser(parser, XML_FALSE);
        }
    }

    static void OnStart(void* data, const XML_Char* name, const XML_Char** attrs) {
        auto* self = static_cast<Impl*>(data);
        self->Guard([&] {
            XmlAttributes attributes;
            // Expat passes names and values alternately, ended by a null pointer.
            for (int i = 0; attrs[i]; i += 2) attributes.emplace_back(attrs[i], attrs[i + 1]);
            self->handler->StartElement(name, attributes);
        });
    }
    static void OnEnd(void* data, const XML_Char* name) {
        auto* self = static_cast<Impl*>(data);
        self->Guard([&] { self->handler->EndElement(name); });
    }
    static void OnText(void* data, const XML_Char* text, int length) {
        auto* self = static_cast<Impl*>(data);
        // The text is not zero-terminated, hence the explicit length, and one run of text may
        // arrive in several calls.
        self->Guard([&] { self->handler->Characters(std::string_view(text, static_cast<std::size_t>(length))); });
    }
    static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int hasInternalSubset) {
        // A doctype that merely names an external subset passes.
        if (hasInternalSubset) static_cast<Impl*>(data)->Stop("a document type with an internal subset is not accepted");
    }
    static void OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                             const XML_Char*, const XML_Char*) {
        static_cast<Impl*>(data)->Stop("entity declarations are not accepted");
    }
    static void OnSkippedEntity(void* data, const XML_Char* name, int) {
        // Reached when a doctype names an external subset that was not read: expat then skips an
        // unknown entity instead of reporting an error, and text would silently go missing.
        static_cast<Impl*>(data)->Stop(std::string("undefined entity &") + name + ";");
    }
    static int OnUnknownEncoding(void* data, const XML_Char* name, XML_Encoding* info) {
        // Stored before the decoder is tried, because Feed names it in the message when this
        // function fails.
        static_cast<Impl*>(data)->declaredEncoding = name;
        auto decoder = std::make_unique<IconvDecoder>(name);
        if (!decoder->ok()) return XML_STATUS_ERROR;
        bool doubleByte = false;
        for (int b = 0; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            int codePoint = -1;
            // Each byte is tried alone to fill expat's table: a code point for a complete
            // character, -2 for the start of a pair, -1 for malformed. In Shift_JIS 0x41 maps to
            // 0x41, while 0x82 is incomplete alone but pairs with 0xA0, so it gets -2.
            switch (decoder->Decode(&byte, 1, codePoint)) {
            case IconvDecoder::Outcome::Character: info->map[b] = codePoint; break;
            case IconvDecoder::Outcome::Incomplete:
                // A lead byte no trail byte completes begins nothing (or a longer sequence than
                // expat can be told of): the byte is then not well-formed where it stands.
                info->map[b] = TakesOneTrailByte(*decoder, static_cast<unsigned char>(b)) ? -2 : -1;
                doubleByte = doubleByte || info->map[b] == -2;
                break;
            case IconvDecoder::Outcome::Invalid: info->map[b] = -1; break;
            }
        }
        if (doubleByte) {
            // Expat now owns the decoder and frees it through `release`. For a single-byte
            // encoding the table says everything, and the decoder is destroyed on return.
            info->data = decoder.release();
            info->convert = &ConvertDoubleByte;
            info->release = &ReleaseDecoder;
        }
        return XML_STATUS_OK;
    }
};

XmlParser::XmlParser(XmlHandler& handler) : impl_(new Impl) {
    impl_->handler = &handler;
    // No encoding given: the document's byte-order mark or XML declaration says which it is.
    impl_->parser = XML_ParserCreate(nullptr);
    if (!impl_->parser) {
        // The destructor does not run for an object whose constructor throws, so Impl is freed
        // here.
        delete impl_;
        throw std::bad_alloc();
    }
    XML_SetUserData(impl_->parser, impl_);
    XML_SetElementHandler(impl_->parser, &Impl::OnStart, &Impl::OnEnd);
    XML_SetCharacterDataHandler(impl_->parser, &Impl::OnText);
    XML_SetStartDoctypeDeclHandler(impl_->parser, &Impl::OnDoctype);
    XML_SetEntityDeclHandler(impl_->parser, &Impl::OnEntityDecl);
    XML_SetSkippedEntityHandler(impl_->parser, &Impl::OnSkippedEntity);
    XML_SetParamEntityParsing(impl_->parser, XML_PARAM_ENTITY_PARSING_NEVER);
    // This handler receives its own data pointer, the last argument, rather than the user data set
    // above.
    XML_SetUnknownEncodingHandler(impl_->parser, &Impl::OnUnknownEncoding, impl_);
}

XmlParser::~XmlParser() {
    // The parser goes first, since it holds a pointer to Impl; freeing it also releases a decoder
    // handed over to it.
    XML_ParserFree(impl_->parser);
    delete impl_;
}

unsigned long XmlParser::Line() const { return XML_GetCurrentLineNumber(impl_->parser); }
unsigned long XmlParser::Column() const { return XML_GetCurrentColumnNumber(impl_->parser) + 1; }

// `last` tells expat that the document ends here, so that elements still open become an error. A
// piece's size must fit in an int. After a failure the recorded cause stays, and a further call
// throws it again.
void XmlParser::Feed(std::string_view data, bool last) {
    const XML_Status status = XML_Parse(impl_->parser, data.data(), static_cast<int>(data.size()), last);
    if (impl_->handlerFailure) {
        try {
            std::rethrow_exception(impl_->handlerFailure);
        } catch (const XmlError&) {
            // An XmlError from a handler keeps its own position; other standard exceptions get the
            // one Guard recorded, and anything else passes through unchanged.
            throw;
        } catch (const std::exception& e) {
            throw XmlError(e.what(), impl_->failLine, impl_->failColumn);
        }
    }
    // Checked before the status, because a stopped parser also returns an error, whose text would
    // say only that parsing was aborted.
    if (!impl_->refusal.empty()) throw XmlError(impl_->refusal, impl_->failLine, impl_->failColumn);
    if (status != XML_STATUS_OK) {
        const XML_Error code = XML_GetErrorCode(impl_->parser);
        std::string message = XML_ErrorString(code);
        if (code == XML_ERROR_UNKNOWN_ENCODING) {
            message = "the encoding \"" + impl_->declaredEncoding + "\" that the XML declaration names cannot be read";
        } else if (code == XML_ERROR_INCORRECT_ENCODING) {
            message = "the file is not in the encoding its XML declaration names";
        }
        throw XmlError(message, XML_GetCurrentLineNumber(impl_->parser), XML_GetCurrentColumnNumber(impl_->parser) + 1);
    }
}

void XmlParser::ParseFile(const std::string& path, const std::function<void(uint64_t, uint64_t)>& progress) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    // The size serves only the progress report; when it cannot be determined, the total is 0 and
    // reading goes on regardless.
    const uint64_t total = size > 0 ? static_cast<uint64_t>(size) : 0;
    uint64_t done = 0;
    std::string buffer(kChunkBytes, '\0');
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        // Must precede the test for the end, or a failed read would pass for a short last chunk.
        if (std::ferror(file.get())) throw std::runtime_error("cannot read " + path);
        // A file of exactly 131072 bytes gives two full chunks and then an empty one, which
        // carries `last` to expat.
        const bool last = got < buffer.size();
        Feed(std::string_view(buffer.data(), got), last);
        done += got;
        if (progress) progress(done, total);
        if (last) break;
    }
}

}  // namespace corvane
