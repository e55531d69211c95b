// The expat-based reader with its safety rules.
#include "corvane/XmlParser.h"

#include <expat.h>

#include <cstdio>
#include <exception>
#include <memory>

namespace corvane {
namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

}  // namespace

XmlError::XmlError(std::string message, unsigned long line, unsigned long column)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message),
      reason_(std::move(message)),
      line_(line),
      column_(column) {}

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

    void Stop(std::string why) {
        if (refusal.empty() && !handlerFailure) {
            refusal = std::move(why);
            failLine = XML_GetCurrentLineNumber(parser);
            failColumn = XML_GetCurrentColumnNumber(parser) + 1;
        }
        XML_StopParser(parser, XML_FALSE);
    }
    template <class F>
    void Guard(F&& f) {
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
        self->Guard([&] { self->handler->Characters(std::string_view(text, static_cast<std::size_t>(length))); });
    }
    static void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int hasInternalSubset) {
        if (hasInternalSubset) static_cast<Impl*>(data)->Stop("a document type with an internal subset is not accepted");
    }
    static void OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                             const XML_Char*, const XML_Char*) {
        static_cast<Impl*>(data)->Stop("entity declarations are not accepted");
    }
    static void OnSkippedEntity(void* data, const XML_Char* name, int) {
        static_cast<Impl*>(data)->Stop(std::string("undefined entity &") + name + ";");
    }
};

XmlParser::XmlParser(XmlHandler& handler) : impl_(new Impl) {
    impl_->handler = &handler;
    impl_->parser = XML_ParserCreate("UTF-8");
    if (!impl_->parser) {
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
}

XmlParser::~XmlParser() {
    XML_ParserFree(impl_->parser);
    delete impl_;
}

unsigned long XmlParser::Line() const { return XML_GetCurrentLineNumber(impl_->parser); }
unsigned long XmlParser::Column() const { return XML_GetCurrentColumnNumber(impl_->parser) + 1; }

void XmlParser::Feed(std::string_view data, bool last) {
    const XML_Status status = XML_Parse(impl_->parser, data.data(), static_cast<int>(data.size()), last);
    if (impl_->handlerFailure) {
        try {
            std::rethrow_exception(impl_->handlerFailure);
        } catch (const XmlError&) {
            throw;
        } catch (const std::exception& e) {
            throw XmlError(e.what(), impl_->failLine, impl_->failColumn);
        }
    }
    if (!impl_->refusal.empty()) throw XmlError(impl_->refusal, impl_->failLine, impl_->failColumn);
    if (status != XML_STATUS_OK) {
        throw XmlError(XML_ErrorString(XML_GetErrorCode(impl_->parser)), XML_GetCurrentLineNumber(impl_->parser),
                       XML_GetCurrentColumnNumber(impl_->parser) + 1);
    }
}

void XmlParser::ParseFile(const std::string& path, const std::function<void(uint64_t, uint64_t)>& progress) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::fseek(file.get(), 0, SEEK_SET);
    const uint64_t total = size > 0 ? static_cast<uint64_t>(size) : 0;
    uint64_t done = 0;
    std::string buffer(kChunkBytes, '\0');
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (std::ferror(file.get())) throw std::runtime_error("cannot read " + path);
        const bool last = got < buffer.size();
        Feed(std::string_view(buffer.data(), got), last);
        done += got;
        if (progress) progress(done, total);
        if (last) break;
    }
}

}  // namespace corvane
