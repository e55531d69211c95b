// The translation server provider, over libcurl.
#include "corvane/ApyProvider.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

#include "corvane/ApertiumProvider.h"
#include "corvane/ApyResponse.h"

namespace corvane {
namespace {

// Asks a translation server over HTTP for one segment at a time. Translate fetches the server's
// pair list on first use and keeps it in pairs_, picks the mode for the request's languages, posts
// the segment as HTML and hands the parsed answer to OfferTranslation. Both requests go through
// Post, which turns transport trouble into a failure text that Translate completes into a message.
// The atomic interrupted_ is the one thing another thread is expected to touch during a transfer:
// Progress polls it and ends the transfer once it is set.
constexpr std::size_t kMostResponseBytes = 16 * 1024 * 1024;

// libcurl's global set-up must be done before a handle is made, and call_once keeps concurrent
// first requests from running it twice.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The sink is the std::string given as CURLOPT_WRITEDATA. libcurl may call this many times for one
// answer, so the limit is tested against the sum so far; a return value other than the bytes
// offered makes libcurl fail the transfer.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* sink) {
    auto* body = static_cast<std::string*>(sink);
    const std::size_t bytes = size * count;
    if (body->size() + bytes > kMostResponseBytes) return 0;  // ends the transfer with an error
    body->append(data, bytes);
    return bytes;
}

// Ends the transfer early once the segment is no longer wanted.
int Progress(void* interrupted, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(interrupted)->load() ? 1 : 0;
}

// curl_easy_escape allocates the result, so it has to be released with curl_free. A failed escape
// gives an empty string, the same as an empty value.
std::string Escaped(CURL* curl, const std::string& text) {
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(curl, text.data(), static_cast<int>(text.size())), &curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

std::string Sanitised(std::string url) {
    // Drops "user:password@" and the query, where a key might be.
    if (const std::size_t query = url.find_first_of("?#"); query != std::string::npos) url.erase(query);
    const std::size_t scheme = url.find("://");
    const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
    const std::size_t at = url.find('@', hostStart);
    // An "@" after the first slash belongs to the path and stays. With no slash at all, find gives
    // npos, which is greater than any position, so the user part is still cut.
    if (at != std::string::npos && url.find('/', hostStart) > at) url.erase(hostStart, at + 1 - hostStart);
    return url;
}

}  // namespace

ApyProvider::ApyProvider(ApyOptions options) : options_(std::move(options)) {
    while (!options_.url.empty() && options_.url.back() == '/') options_.url.pop_back();
}

std::string ApyProvider::Where() const { return "the translation server " + Sanitised(options_.url); }

// Either failure is set or status holds the HTTP code. An HTTP error such as 400 is not a failure
// here, because its body may carry the server's explanation for the JSON readers. Field names go
// out unescaped, so they must be plain form names; the values are escaped.
ApyProvider::Response ApyProvider::Post(const std::string& path,
                                        const std::vector<std::pair<std::string, std::string>>& fields) const {
    InitialiseCurlOnce();
    Response response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        response.failure = "could not be asked (no HTTP client)";
        return response;
    }
    std::string form;
    for (const auto& [name, value] : fields) {
        if (!form.empty()) form += '&';
        form += name + "=" + Escaped(curl.get(), value);
    }
    const std::string url = options_.url + path;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which is needed when requests run in a
    // multi-threaded program.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, static_cast<long>(options_.timeoutMilliseconds));
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.timeoutMilliseconds));
    // libcurl keeps only the pointer to the form and does not copy it, so `form` must stay alive
    // and unchanged until curl_easy_perform returns.
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    // Progress is not called at all while NOPROGRESS has its default of 1, and Interrupt would
    // then have no effect on a running transfer.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, &Progress);
    // The cast is needed because Post is const and libcurl takes a plain pointer; Progress only
    // reads the flag.
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&interrupted_));
    const CURLcode code = curl_easy_perform(curl.get());
    // Progress is what leads here. An answer over the size limit ends as a write error instead and
    // falls to the general branch below.
    if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.failure = "was not waited for";
        response.interrupted = true;
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
        response.failure = "did not answer within " + std::to_string(options_.timeoutMilliseconds) + " ms";
    } else if (code != CURLE_OK) {
        response.failure = std::string("cannot be reached (") + curl_easy_strerror(code) + ")";
    } else {
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    }
    return response;
}

MtSuggestion ApyProvider::Translate(const MtRequest& request) {
    MtSuggestion suggestion;
    suggestion.provider = Name();
    if (options_.url.empty()) {
        suggestion.message = "no translation server is set (MachineTranslation ServerUrl)";
        return suggestion;
    }
    std::vector<std::pair<std::string, std::string>> keyField;
    if (!options_.key.empty()) keyField.emplace_back("key", options_.key);
    // The list survives from one segment to the next, so the usual cost is one request per
    // segment. An interrupted or failed listing leaves pairs_ empty and the next call asks again.
    if (!pairs_) {
        const Response listed = Post("/listPairs", keyField);
        if (listed.interrupted) {
            suggestion.status = MtStatus::Cancelled;
            return suggestion;
        }
        if (!listed.failure.empty()) {
            suggestion.message = Where() + " " + listed.failure + "; the segments go on without machine translation";
            return suggestion;
        }
        pairs_ = ReadApyPairs(listed.body);
        if (!pairs_) {
            suggestion.message = Where() + " gave no list of language pairs (HTTP " + std::to_string(listed.status) + ")";
            return suggestion;
        }
    }
    const auto mode = ApertiumProvider::ModeFor(*pairs_, request.sourceLanguage, request.targetLanguage);
    if (!mode) {
        suggestion.status = MtStatus::NoEngine;
        suggestion.message = NoEngineMessage(Where(), request);
        return suggestion;
    }
    // ReadApyPairs joins the two languages with "-", while the request wants "|": "eng-spa" is
    // sent as "eng|spa".
    std::string langpair = *mode;
    langpair[langpair.find('-')] = '|';
    auto fields = keyField;
    fields.emplace_back("langpair", langpair);
    fields.emplace_back("q", ToApyHtml(request.source));
    fields.emplace_back("markUnknown", "no");
    const Response answered = Post("/translate", fields);
    if (answered.interrupted) {
        suggestion.status = MtStatus::Cancelled;
        return suggestion;
    }
    if (!answered.failure.empty()) {
        pairs_.reset();  // a server that comes back may have other pairs
        suggestion.message = Where() + " " + answered.failure + "; the segments go on without machine translation";
        return suggestion;
    }
    const auto translation = ReadApyTranslation(answered.body);
    if (!translation) {
        suggestion.message = Where() + " gave an answer that could not be read (HTTP " + std::to_string(answered.status) + ")";
        return suggestion;
    }
    // A refusal also drops the list, so the next segment reads the pairs afresh. An answer that
    // cannot be read, above, keeps it.
    if (!translation->ok) {
        pairs_.reset();
        suggestion.message = Where() + " did not translate from " + request.sourceLanguage + " to " +
                             request.targetLanguage + ": " + translation->explanation;
        return suggestion;
    }
    auto output = FromApyHtml(translation->translatedText, request.source);
    if (!output) {
        suggestion.message = Where() + " gave a translation with markup that was not sent";
        return suggestion;
    }
    OfferTranslation(suggestion, std::move(*output), request.source);
    return suggestion;
}

}  // namespace corvane
