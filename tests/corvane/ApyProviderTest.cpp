// The translation server provider against APY on the loopback address: the same suggestions
// as the embedded engine, and a server that is down or lacks the pair gives its message while
// the segments go on.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "ApyTestServer.h"
#include "corvane/ApertiumProvider.h"
#include "corvane/ApyProvider.h"
#include "corvane/ApyResponse.h"
#include "corvane/MtService.h"
#include "corvane/MtSettings.h"
#include "support/TestEnvironment.h"

namespace {

using corvane::MtStatus;
using corvane::Segment;

// Sends segments through ApyProvider to a real local server and compares the outcome with
// ApertiumProvider, which serves as the reference. Other tests put the provider inside MtService
// to see how errors and earlier results are handled, or replace the server with a bare socket that
// never replies. The response readers and the choice of provider from the settings are checked
// without any network. In the server tests Running must be checked first, because a failed start
// leaves an object without a process.
constexpr int kTimeoutMilliseconds = 30000;  // the server starts its pipeline on the first segment

// Builds text, a begin tag, bold text, an end tag and text. Both tags carry the same id, which
// marks them as a pair.
Segment Formatted(const std::string& before, const std::string& bold, const std::string& after) {
    Segment s;
    s.AppendText(before);
    corvane::InlineTag begin{corvane::TagKind::Begin, {{"i", "1"}}, "{\\b "};
    corvane::InlineTag end{corvane::TagKind::End, {{"i", "1"}}, "}"};
    s.AppendTag(begin);
    s.AppendText(bold);
    s.AppendTag(end);
    s.AppendText(after);
    return s;
}

corvane::MtRequest Request(Segment source, std::string to = "es-ES") {
    return corvane::MtRequest{std::move(source), "en-US", std::move(to)};
}

class ApyProviderTest : public testsupport::HeadlessTest {
protected:
    // The fixture is built anew for each test, so stopping the server in one test does not affect
    // another.
    corvanetest::ApyTestServer server;
};

TEST_F(ApyProviderTest, TheServerGivesTheEnginesSuggestions) {
    ASSERT_TRUE(server.Running());
    corvane::ApyProvider apy({server.Url(), "", kTimeoutMilliseconds});
    corvane::ApertiumProvider apertium;
    // The cases put tags in the middle and at the very start, and include &, < and >, which must
    // survive the trip through HTML.
    const Segment segments[] = {Formatted("Click ", "here", " to continue."), Segment::FromText("The house is red & big."),
                                Formatted("", "Save", " the file <now>.")};
    for (const Segment& source : segments) {
        SCOPED_TRACE(source.Markup());
        const auto fromServer = apy.Translate(Request(source));
        const auto fromEngine = apertium.Translate(Request(source));
        ASSERT_EQ(fromServer.status, MtStatus::Translated) << fromServer.message;
        EXPECT_EQ(fromServer.provider, "server");
        EXPECT_TRUE(fromServer.codesInPlace);
        // Comparing pieces and not plain text also checks that the tags sit in the same places.
        EXPECT_EQ(fromServer.target.pieces(), fromEngine.target.pieces());
    }
}

TEST_F(ApyProviderTest, AnUnknownPairAndAStoppedServerGiveTheirMessagesAndTheRunGoesOn) {
    ASSERT_TRUE(server.Running());
    // The key is given so that the failure messages below can be checked for not containing it.
    corvane::MtService service(std::make_unique<corvane::ApyProvider>(
        corvane::ApyOptions{server.Url(), "the-key-1234", kTimeoutMilliseconds}));
    const auto unknown = service.TranslateNow(Request(Segment::FromText("Hello"), "ja-JP"));
    EXPECT_EQ(unknown.status, MtStatus::NoEngine);
    EXPECT_EQ(unknown.message, "no machine translation from en-US to ja-JP (the translation server " + server.Url() +
                                   " has no engine for this pair)");
    // A pair without an engine must not block the next request. This result is also the one asked
    // for again after the server has stopped.
    EXPECT_EQ(service.TranslateNow(Request(Segment::FromText("Hello"))).status, MtStatus::Translated);

    server.Stop();
    // These texts are new to the service; repeating "Hello" would return the earlier translation
    // and never reach the stopped server.
    for (const char* text : {"Good morning", "Good night"}) {
        SCOPED_TRACE(text);
        // Url still gives the old address after Stop, because the port number is kept.
        const auto down = service.TranslateNow(Request(Segment::FromText(text)));
        EXPECT_EQ(down.status, MtStatus::Failed);
        EXPECT_NE(down.message.find("the translation server " + server.Url() + " cannot be reached"), std::string::npos)
            << down.message;
        EXPECT_EQ(down.message.find("the-key-1234"), std::string::npos);
    }
    // What the server gave before is still there.
    EXPECT_EQ(service.TranslateNow(Request(Segment::FromText("Hello"))).status, MtStatus::Translated);
}

// A server that takes the connection and never answers: the request is given up when the
// segment is no longer wanted, long before its time-out.
TEST(ApyProvider, ARequestInFlightIsGivenUpWhenInterrupted) {
    // The port is left at 0, so the system picks a free one and getsockname below reads it back
    // into address.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The time-out is 600000 ms, ten minutes, so a quick end of the test can only come from
    // Interrupt.
    corvane::ApyProvider apy({"http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)), "", 600000});
    corvane::MtSuggestion result;
    // The worker writes result without a lock, so it may be read only after join.
    std::thread worker([&] { result = apy.Translate(Request(Segment::FromText("Hello"))); });
    // Blocks until the worker has connected, which keeps Interrupt from running before there is a
    // request to give up.
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);  // the request is in flight
    apy.Interrupt();
    worker.join();
    EXPECT_EQ(result.status, MtStatus::Cancelled);
    ::close(connection);
    ::close(listener);
}

TEST(ApyResponse, AnswersThatAreNotApysAreRefused) {
    // The pairs are expected with eng-spa first although the answer lists spa-eng first.
    EXPECT_EQ(corvane::ReadApyPairs(R"({"responseData":[{"sourceLanguage":"spa","targetLanguage":"eng"},)"
                                    R"({"sourceLanguage":"eng","targetLanguage":"spa"}],"responseStatus":200})"),
              (std::vector<std::string>{"eng-spa", "spa-eng"}));
    // A well-formed error is a value with ok false and the server's explanation; an empty result
    // is kept for text that is no such answer at all.
    const auto refused = corvane::ReadApyTranslation(R"({"status":"error","code":400,"explanation":"That pair is not installed"})");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->ok);
    EXPECT_EQ(refused->explanation, "That pair is not installed");
    // Covers empty text, a wrong outer type, wrong types inside responseData, an unrelated key and
    // a cut-off object; both readers must refuse each one.
    for (const char* bad : {"", "[]", "{\"responseData\":[1]}", "{\"responseData\":{\"translatedText\":3}}", "{\"x\":1}", "{"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(corvane::ReadApyPairs(bad));
        EXPECT_FALSE(corvane::ReadApyTranslation(bad));
    }
    const Segment source = Formatted("a ", "b", " c");
    // The tags are numbered from 0 by their position in the segment, not by their own id of 1.
    EXPECT_EQ(corvane::ToApyHtml(source), "a <t0/>b<t1/> c");
    // Entities are decoded in the text between tags: "x &lt;" gives "x <", "y&#233;" gives "yé"
    // and "&amp; z" gives "& z".
    const auto back = corvane::FromApyHtml("x &lt;<t0/>y&#233;<t1/>&amp; z", source);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->codesInPlace);
    EXPECT_EQ(back->target.Text(), "x <yé& z");
    // An element that is not one of the numbered tags makes the whole answer unusable.
    EXPECT_FALSE(corvane::FromApyHtml("x <b>y</b>", source));
}

TEST(MtSettings, TheSettingsNameTheProvider) {
    corvane::MtSettings settings;
    EXPECT_EQ(corvane::MakeMtProvider(settings)->Name(), "apertium");
    settings.provider = "server";
    EXPECT_EQ(corvane::MakeMtProvider(settings)->Name(), "server");
    settings.provider = "none";
    // "none" gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(corvane::MakeMtProvider(settings), nullptr);
}

}  // namespace
