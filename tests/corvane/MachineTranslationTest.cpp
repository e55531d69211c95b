// Machine translation beside the memory: language names, Apertium's stream format, the
// Apertium engine itself, and the service that runs a provider off the caller's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <semaphore>
#include <thread>

#include "corvane/ApertiumProvider.h"
#include "corvane/ApertiumStream.h"
#include "corvane/MtService.h"
#include "support/TestEnvironment.h"

namespace {

using corvane::InlineTag;
using corvane::MtStatus;
using corvane::Segment;
using corvane::TagKind;

InlineTag Tag(TagKind kind, const std::string& i, const std::string& code) {
    InlineTag tag;
    tag.kind = kind;
    // An empty i leaves the tag without the attribute, not with an empty one.
    if (!i.empty()) tag.attributes = {{"i", i}};
    tag.code = code;
    return tag;
}

// "Click {here} to continue." with "here" in bold and a field after it.
Segment ClickHere() {
    // Five pieces in a fixed order, which the tests below count on: the opening code is piece 1,
    // "here" is piece 2, and in the stream the two codes are t0 and t1.
    Segment s;
    s.AppendText("Click ");
    s.AppendTag(Tag(TagKind::Begin, "1", "{\\b "));
    s.AppendText("here");
    s.AppendTag(Tag(TagKind::End, "1", "}"));
    s.AppendText(" to continue.");
    return s;
}

// The default languages lead to the mode eng-spa, the name the failing mode file below has to
// carry.
corvane::MtRequest Request(Segment source, std::string from = "en-US", std::string to = "es-ES") {
    return corvane::MtRequest{std::move(source), std::move(from), std::move(to)};
}

TEST(MtLanguageNames, MemoryNamesMapToLanguageAndRegion) {
    struct Case {
        const char* name;
        const char* language;
        const char* region;
    };
    // Names come as tags in either case, with hyphen or underscore, or as decimal Windows language
    // identifiers. A script between language and region is passed over: "zh-Hant-TW" gives zh and
    // TW.
    const Case cases[] = {{"en-US", "en", "US"}, {"es", "es", ""},     {"1033", "en", "US"}, {"3082", "es", "ES"},
                          {"pt_br", "pt", "BR"}, {"zh-Hant-TW", "zh", "TW"}, {"1110", "gl", "ES"}, {"CA-es", "ca", "ES"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = corvane::ParseLanguageName(c.name);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->language, c.language);
        EXPECT_EQ(parsed->region, c.region);
    }
    // Digits alone are not enough: 1033 is taken above, 99999 and 1234567 are refused.
    for (const char* bad : {"", "x", "99999", "e1-US", "1234567"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(corvane::ParseLanguageName(bad));
    }
}

TEST(MtLanguageNames, PairsFindTheirModeByEitherCodeAndTheTargetsRegion) {
    const std::vector<std::string> modes = {"es-pt", "eng-cat", "eng-spa", "spa-eng", "spa-eng_US"};
    struct Case {
        const char* from;
        const char* to;
        const char* mode;  // "" for none
    };
    // The modes mix two-letter and three-letter codes, so "es" has to match both "es-pt" and
    // "spa-eng". A target region picks its own variant if there is one: en-US gets "spa-eng_US",
    // while en-GB has none and falls back to "spa-eng".
    const Case cases[] = {{"en-US", "es-ES", "eng-spa"}, {"es-ES", "en-US", "spa-eng_US"}, {"es-ES", "en-GB", "spa-eng"},
                          {"3082", "1033", "spa-eng_US"}, {"es", "pt-BR", "es-pt"},     {"en", "ca-ES", "eng-cat"},
                          {"en-US", "ja-JP", ""},         {"en-US", "nonsense!", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        EXPECT_EQ(corvane::ApertiumProvider::ModeFor(modes, c.from, c.to).value_or(""), c.mode);
    }
}

TEST(ApertiumStream, CodesAndReservedCharactersTravelInTheirOwnBlanks) {
    Segment source = ClickHere();
    // Text with brackets, braces, backslash and the other marks must not be taken for codes or
    // markup on the way back; the vertical tab is there as a control character. The placeholder
    // then ends the segment, with no text behind it.
    source.AppendText(" [a] \\ b^c$ d/e @f <g> {h} *i #j +k |l ~m\vn");
    source.AppendTag(Tag(TagKind::Placeholder, "", "\\field"));
    const std::string stream = corvane::ToApertiumStream(source);
    // A code travels as its number only; its own text, "{\b ", stays behind in the source, which
    // is why reading the stream back needs the source too.
    EXPECT_EQ(stream.substr(0, 17), "Click [{t0}]here[");
    const auto back = corvane::FromApertiumStream(stream, source);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->codesInPlace);
    EXPECT_EQ(back->target.pieces(), source.pieces());
    EXPECT_EQ(back->textOnly.Text(), source.Text());
    EXPECT_FALSE(back->textOnly.HasTags());
}

TEST(ApertiumStream, CodesTheEngineLostOrRepeatedOrReversedAreNotInPlace) {
    const Segment source = ClickHere();
    // In turn: t0 is lost, t1 comes twice, the two are swapped. Each still gives a result, whose
    // text without codes can be used; the empty blank at the end adds nothing to it.
    for (const char* answer : {"Clic aquí[{t1}] para continuar.[]", "Clic [{t0}]aquí[{t1}][{t1}] para continuar.[]",
                               "Clic [{t1}]aquí[{t0}] para continuar.[]"}) {
        SCOPED_TRACE(answer);
        const auto back = corvane::FromApertiumStream(answer, source);
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->codesInPlace);
        EXPECT_EQ(back->textOnly.Text(), "Clic aquí para continuar.");
    }
    // Here there is no result at all: the source has only t0 and t1, so t2 names no code of it,
    // "<b>" is no blank the writer made, and the last blank is never closed properly.
    for (const char* foreign : {"Clic [{t2}]aquí", "Clic [<b>]aquí", "Clic [{t0}aquí"}) {
        SCOPED_TRACE(foreign);
        EXPECT_FALSE(corvane::FromApertiumStream(foreign, source));
    }
}

// The installed English-Spanish pair, through the engine's own pipeline.
TEST(ApertiumProvider, TranslatesWithTheCodesInPlace) {
    corvane::ApertiumProvider apertium;
    const auto suggestion = apertium.Translate(Request(ClickHere()));
    ASSERT_EQ(suggestion.status, MtStatus::Translated) << suggestion.message;
    EXPECT_TRUE(suggestion.codesInPlace);
    EXPECT_EQ(suggestion.message, "");
    EXPECT_EQ(suggestion.provider, "apertium");
    EXPECT_EQ(suggestion.target.Text(), "Clic aquí para continuar.");
    ASSERT_EQ(suggestion.target.pieces().size(), 5u);
    // The whole tag is compared, attributes and code, so the number in the stream must have led
    // back to the source's own code.
    EXPECT_EQ(suggestion.target.pieces()[1].tag, ClickHere().pieces()[1].tag);
    EXPECT_EQ(suggestion.target.pieces()[2].text, "aquí");

    // The same pipeline serves the next segment; reserved characters come back as they were.
    const auto plain = apertium.Translate(Request(Segment::FromText("The house is red [1] & 50% \\ done.")));
    ASSERT_EQ(plain.status, MtStatus::Translated) << plain.message;
    EXPECT_EQ(plain.target.Text(), "La casa es roja [1] & 50% \\ hecho.");
}

TEST(ApertiumProvider, APairWithoutAnEngineIsNamedAsSuch) {
    corvane::ApertiumProvider apertium;
    const auto suggestion = apertium.Translate(Request(Segment::FromText("Hello"), "en-US", "ja-JP"));
    EXPECT_EQ(suggestion.status, MtStatus::NoEngine);
    // The message repeats the language names as the request gave them, not the engine's codes.
    EXPECT_EQ(suggestion.message, "no machine translation from en-US to ja-JP (apertium has no engine for this pair)");
}

TEST(ApertiumProvider, AModeThatCannotRunIsAFailureAndTheNextSegmentTriesAgain) {
    testsupport::TempDir dir;
    // The file's name makes the pair known, so the mode is found and it is the running that fails:
    // the status is Failed, not NoEngine.
    testsupport::WriteFile(dir.File("eng-spa.mode"), "exit 3\n");
    corvane::ApertiumProvider apertium({dir.path(), 5000});
    // The same provider is asked twice: the dead pipeline of the first call must not keep the
    // second from giving a full report of its own.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto suggestion = apertium.Translate(Request(Segment::FromText("Hello")));
        EXPECT_EQ(suggestion.status, MtStatus::Failed);
        EXPECT_NE(suggestion.message.find("apertium (eng-spa) stopped"), std::string::npos) << suggestion.message;
    }
}

// A provider the test lets answer when it wants, counting what it is asked.
class GatedProvider final : public corvane::MtProvider {
public:
    std::string Name() const override { return "gated"; }
    corvane::MtSuggestion Translate(const corvane::MtRequest& request) override {
        ++calls;
        // Not atomic: the test reads it only after Wait has returned the answer, when no other
        // call is running.
        worker = std::this_thread::get_id();
        entered.release();
        // Releases are counted, so one made ahead of the call lets it through at once, and one
        // left over, by Interrupt too, serves a later call.
        gate.acquire();
        corvane::MtSuggestion s;
        s.provider = Name();
        // Matches "ja" exactly, and leaves repeated untouched, so that flag can only come from the
        // service.
        if (request.targetLanguage == "ja") {
            s.status = MtStatus::NoEngine;
            s.message = "no engine";
            return s;
        }
        s.status = MtStatus::Translated;
        s.target = Segment::FromText("[" + request.source.Text() + "]");
        return s;
    }
    void Interrupt() override { gate.release(); }  // the segment in hand is answered at once
    std::atomic<int> calls{0};
    std::thread::id worker;
    std::counting_semaphore<> entered{0};  // one release per call begun
    std::counting_semaphore<> gate{0};     // one release per answer allowed
};

TEST(MtService, DeliversOnTheCallersTurnCachesAndCancels) {
    auto owned = std::make_unique<GatedProvider>();
    GatedProvider& provider = *owned;
    provider.gate.release();  // the first answer may come at once
    corvane::MtService service(std::move(owned));
    std::vector<std::string> delivered;
    std::thread::id deliveredOn;
    auto note = [&](corvane::MtService::Ticket, const corvane::MtSuggestion& s) {
        delivered.push_back(s.target.Text());
        deliveredOn = std::this_thread::get_id();
    };
    const auto first = service.Request(Request(Segment::FromText("one"), "en", "es"), note);
    EXPECT_EQ(service.Wait(first).target.Text(), "[one]");
    // No Deliver was called: Wait itself has run the callback, on the waiting thread.
    EXPECT_EQ(delivered, std::vector<std::string>{"[one]"});
    EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    EXPECT_NE(provider.worker, std::this_thread::get_id());

    // The cache answers without the provider, on the next Deliver.
    service.Request(Request(Segment::FromText("one"), "en", "es"), note);
    // Even with the answer in the cache, Request does not run the callback before it returns.
    EXPECT_EQ(delivered.size(), 1u);
    EXPECT_EQ(service.Deliver(), 1u);
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_EQ(provider.calls, 1);

    // Cancelled while the provider works, and cancelled while waiting: neither is delivered,
    // and the waiting one never reaches the provider.
    const auto busy = service.Request(Request(Segment::FromText("two"), "en", "es"), note);
    // The release made by "one" was never taken, so a single acquire would return at once, perhaps
    // before "two" had reached the provider.
    provider.entered.acquire();  // "one"
    provider.entered.acquire();  // "two" is with the provider now
    const auto queued = service.Request(Request(Segment::FromText("three"), "en", "es"), note);
    service.Cancel(queued);
    service.Cancel(busy);
    provider.gate.release();
    const auto after = service.Request(Request(Segment::FromText("four"), "en", "es"), note);
    provider.gate.release();
    EXPECT_EQ(service.Wait(after).target.Text(), "[four]");
    service.Deliver();
    EXPECT_EQ(delivered, (std::vector<std::string>{"[one]", "[one]", "[four]"}));
    // The calls are "one", "two" and "four"; the repeated "one" came from the cache. A "three"
    // that got through would make it four.
    EXPECT_EQ(provider.calls, 3);
    // Waiting for a cancelled ticket returns with a status of its own instead of blocking.
    EXPECT_EQ(service.Wait(queued).status, MtStatus::Cancelled);
}

TEST(MtService, CancellingTheSegmentInHandInterruptsTheProvider) {
    auto owned = std::make_unique<GatedProvider>();
    GatedProvider& provider = *owned;
    corvane::MtService service(std::move(owned));
    bool delivered = false;
    const auto busy = service.Request(Request(Segment::FromText("slow"), "en", "es"),
                                      [&](corvane::MtService::Ticket, const corvane::MtSuggestion&) { delivered = true; });
    // Makes sure "slow" is in the provider's hands; cancelled while still queued, it would need no
    // interruption.
    provider.entered.acquire();
    service.Cancel(busy);  // releases the gate: without the interruption the next Wait never returns
    // "slow" and "next" need a release each: this is one, and the cancelling has to supply the
    // other.
    provider.gate.release();
    EXPECT_EQ(service.TranslateNow(Request(Segment::FromText("next"), "en", "es")).target.Text(), "[next]");
    // Gives an answer to "slow" that was kept by mistake its chance to show up.
    service.Deliver();
    EXPECT_FALSE(delivered);
}

TEST(MtService, APairWithoutAnEngineIsNamedOnce) {
    auto owned = std::make_unique<GatedProvider>();
    GatedProvider& provider = *owned;
    corvane::MtService service(std::move(owned));
    provider.gate.release();
    const auto first = service.TranslateNow(Request(Segment::FromText("one"), "en", "ja"));
    provider.gate.release();
    // Another text for the same pair, so it is the pair that counts as repeated, not the segment.
    // The message still comes along; only the flag tells a caller that it has been given before.
    const auto second = service.TranslateNow(Request(Segment::FromText("two"), "en", "ja"));
    EXPECT_EQ(first.status, MtStatus::NoEngine);
    EXPECT_FALSE(first.repeated);
    EXPECT_EQ(second.message, "no engine");
    EXPECT_TRUE(second.repeated);
}

}  // namespace
