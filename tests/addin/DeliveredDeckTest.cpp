// A delivered deck keeps everything but the words. The sample deck and the fixtures from other
// writers go through the editing window from their first segment to their last against a memory
// imported from a plain TMX file that holds every segment: a match is taken where the segment
// has one format, sometimes typed over, typed anew key by key into the emptied box or given a
// placeable; a segment formatted within itself is copied from the source and its runs' words
// typed over. Read straight from the files, every paragraph then has the runs of the original
// (size, bold, italic, underline, colour, font, links and their targets, strikethrough, fields
// ...) and differs only in words and language; LibreOffice opens the result. pelorin translate
// keeps the runs it replaces with the plain memory, and with the memory the run filled it
// writes the same deck from the original, also once the memory went out as TMX and back into
// another; XLIFF out and back keeps the runs too. And a near-exact match that differs only in
// numbers reaches the deck with the segment's numbers, after Translate to Fuzzy stopped on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>

#include "RunSignatures.h"
#include "addin/SegmentWalker.h"
#include "addin/Segmenter.h"
#include "addin/TranslationSequence.h"
#include "automation/Utf8.h"
#include "platform/Keyboard.h"
#include "corvane/Memory.h"
#include "corvane/Tmx.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "support/ScriptedTranslator.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using namespace powerpoint;
using pptxtest::FileParagraphs;

using testsupport::OtherWords;
using testsupport::Stretch;
using testsupport::Stretches;
using testsupport::TextLength;
using testsupport::TextOf;
using testsupport::XmlEscaped;

namespace {

constexpr const char* kTargetLanguage = "de-DE";

// A TMX file without formatting: one unit per (source, target).
std::string PlainTmx(const std::vector<std::pair<std::string, std::string>>& units) {
    std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header creationtool=\"test\" "
                      "creationtoolversion=\"1\" datatype=\"plaintext\" segtype=\"sentence\" adminlang=\"en-US\" "
                      "srclang=\"en-US\" o-tmf=\"test\"/><body>\n";
    for (const auto& [source, target] : units) {
        tmx += "<tu><tuv xml:lang=\"en-US\"><seg>" + XmlEscaped(source) + "</seg></tuv><tuv xml:lang=\"de-DE\"><seg>" +
               XmlEscaped(target) + "</seg></tuv></tu>\n";
    }
    return tmx + "</body></tmx>\n";
}

class DeliveredDeck : public testsupport::EditingRunTest {
protected:
    DeliveredDeck() { program().GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true); }

    typelib::Application program() { return typelib::Application(automation::Ref<automation::Object>(&powerPoint())); }
    window::frmVADirazo& form() { return window::EditingWindow(); }

    // Imports the units into the memory from a plain TMX file, with the memory application quit.
    void ImportPlainTmx(const std::vector<std::pair<std::string, std::string>>& units) {
        QuitCorvane();
        {
            auto memory = corvane::Memory::Open(memoryPath());
            const std::string tmx = PlainTmx(units);
            memory->Import([&](corvane::UnitSink& sink) { corvane::ReadTmxText(tmx, "en-US", "de-DE", sink); });
        }
        StartCorvane();
    }

    // The untranslated segments' source texts in the sequence's order.
    std::vector<std::string> SegmentTexts(Presentation& presentation) {
        std::vector<addin::FrameRef> frames = addin::FramesInSequence(presentation, addin::DefaultTranslationSequence());
        addin::SegmentWalker walker(presentation, std::move(frames), segmenter_);
        std::vector<std::string> texts;
        for (auto segment = walker.FirstUntranslated(); segment; segment = walker.After(*segment)) {
            if (segment->Translated()) continue;
            std::string text;
            for (const TextRun& run : walker.ParagraphOf(*segment).Slice(segment->start, segment->length)) text += run.text;
            texts.push_back(text);
        }
        return texts;
    }

    // What a translator does with the segment shown, then Set/Close Next Open/Get.
    void TranslateShownSegment() {
        const rtfbox::Document& source = form().SourceText().Editor().document();
        const std::string sourceText = TextOf(source);
        const std::vector<Stretch> stretches = Stretches(source);
        rtfbox::Editor& target = form().TargetText().Editor();
        const bool oneFormat = stretches.size() == 1 && stretches[0].typed;
        // A text met again (the footer of several layouts) is given the translation it was
        // given the first time, as a translator keeps a repetition alike.
        if (const auto earlier = typedFor_.find(sourceText); oneFormat && earlier != typedFor_.end()) {
            target.Selection().MoveTo(0, false);
            target.Selection().SetEnd(static_cast<int32_t>(TextLength(target.document())));
            target.Selection().TypeText(earlier->second);
            form().ToolsCorvane().ClickButton("SetCloseOpenGet");
            return;
        }
        if (oneFormat && TextOf(target.document()) == "DE " + sourceText) {
            ++matchesTaken;
            const std::size_t digit = TextOf(target.document()).find_first_of("0123456789");
            if (digit != std::string::npos) {
                // The caret after the match's first number, and the segment's current placeable
                // inserted there.
                const std::size_t length = TextLength(target.document());
                target.Selection().MoveTo(static_cast<int32_t>(automation::CodePointCount(TextOf(target.document()).substr(0, digit)) + 1), false);
                form().ToolsCorvane().ClickButton("CurrentPlace");
                if (TextLength(target.document()) > length) ++placeablesInserted;
            } else if (matchesTaken % 3 == 0) {
                target.Selection().MoveTo(0, false);
                target.Selection().SetEnd(static_cast<int32_t>(TextLength(target.document())));
                target.Selection().TypeText("DE " + OtherWords(sourceText));
                ++matchesTypedOver;
            } else if (matchesTaken % 3 == 1) {
                // The box emptied with Ctrl+A and Delete, and the translation typed key by key.
                rtfbox::RtfBox& box = form().TargetText();
                box.KeyDown('A', rtfbox::shift_state::Ctrl);
                box.KeyDown(platform::vk::Delete, 0);
                for (char32_t c : automation::ToUtf32("DE " + OtherWords(sourceText))) box.KeyPress(c);
                EXPECT_EQ(TextOf(target.document()), "DE " + OtherWords(sourceText));
                ++matchesRetyped;
            }
        } else {
            form().ToolsCorvane().ClickButton("CopySource");
            for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch) {
                if (!stretch->typed) continue;
                target.Selection().MoveTo(static_cast<int32_t>(stretch->start), false);
                target.Selection().SetEnd(static_cast<int32_t>(stretch->start + stretch->length));
                target.Selection().TypeText(OtherWords(automation::SubstrCodePoints(sourceText, stretch->start, stretch->length)));
            }
            ++sourcesTypedOver;
        }
        if (oneFormat) typedFor_.emplace(sourceText, TextOf(target.document()));
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
    }

    void ConvertWithLibreOffice(const std::vector<std::string>& decks) {
        std::string command = "soffice --headless \"-env:UserInstallation=file://" + dir().File("profile") +
                              "\" --convert-to pdf --outdir \"" + dir().File("pdf") + "\"";
        for (const std::string& deck : decks) command += " \"" + deck + "\"";
        command += " > \"" + dir().File("soffice.log") + "\" 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(dir().File("soffice.log"));
        // soffice answers 0 even when it converted nothing.
        for (const std::string& deck : decks) {
            const std::string pdf = dir().File("pdf/" + std::filesystem::path(deck).stem().string() + ".pdf");
            EXPECT_TRUE(std::filesystem::is_regular_file(pdf) && std::filesystem::file_size(pdf) > 0)
                << deck << "\n" << testsupport::ReadFile(dir().File("soffice.log"));
        }
    }

    addin::Segmenter segmenter_ = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    std::map<std::string, std::string> typedFor_;  // the target given to each source of one format
    int matchesTaken = 0, matchesTypedOver = 0, matchesRetyped = 0, placeablesInserted = 0, sourcesTypedOver = 0;
};

class EveryDeck : public DeliveredDeck, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Original() const {
        return GetParam() == "sample" ? std::string(PELORIN_SAMPLE_DECK) : std::string(PPTX_FIXTURES) + "/" + GetParam() + ".pptx";
    }

    // pelorin translate from the original into `copy` with the test's memory (or `memory`);
    // answers what it said.
    std::string PelorinTranslate(const std::string& copy, const std::string& memory = {}) {
        const std::string log = dir().File("translate.log");
        const std::string command = "\"" + std::string(PELORIN_PROGRAM) + "\" translate \"" + Original() + "\" --memory \"" +
                                    (memory.empty() ? memoryPath() : memory) + "\" --out \"" + copy + "\" > \"" + log + "\" 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(log);
        return testsupport::ReadFile(log);
    }

    enum class Words { Same, Others };
    // Every paragraph of `got` has the runs of `want`'s, kind and signature; with other words,
    // a run whose text changed is in the target language, else text and language are the same.
    // Answers how many runs changed their text.
    static int ExpectSameRuns(const FileParagraphs& want, const FileParagraphs& got, Words words) {
        int changedRuns = 0;
        for (const auto& [part, paragraphs] : want) {
            SCOPED_TRACE(part);
            if (!got.count(part)) {
                ADD_FAILURE() << "no part " << part;
                continue;
            }
            EXPECT_EQ(got.at(part).size(), paragraphs.size());
            for (std::size_t p = 0; p < std::min(paragraphs.size(), got.at(part).size()); ++p) {
                SCOPED_TRACE("paragraph " + std::to_string(p + 1));
                const auto& was = paragraphs[p];
                const auto& is = got.at(part)[p];
                EXPECT_EQ(is.size(), was.size()) << (was.empty() ? std::string() : was[0].text);
                for (std::size_t r = 0; r < std::min(is.size(), was.size()); ++r) {
                    SCOPED_TRACE("run " + std::to_string(r + 1) + " \"" + was[r].text + "\" -> \"" + is[r].text + "\"");
                    EXPECT_EQ(is[r].kind, was[r].kind);
                    EXPECT_EQ(is[r].signature, was[r].signature);
                    if (words == Words::Same) {
                        EXPECT_EQ(is[r].text, was[r].text);
                        EXPECT_EQ(is[r].language, was[r].language);
                    } else if (is[r].text != was[r].text && is[r].kind == "r") {
                        ++changedRuns;
                        EXPECT_EQ(is[r].language, kTargetLanguage);
                    }
                }
            }
        }
        return changedRuns;
    }
};

TEST_P(EveryDeck, TranslatedThroughTheWindowDiffersFromTheOriginalOnlyInWordsAndLanguage) {
    const std::string working = dir().File(GetParam() + ".pptx");
    const std::string translated = dir().File(GetParam() + "-translated.pptx");
    std::filesystem::copy_file(Original(), working);
    Presentation& deck = powerPoint().GetPresentations().Open(working);
    const std::vector<std::string> texts = SegmentTexts(deck);
    ASSERT_FALSE(texts.empty());
    std::vector<std::pair<std::string, std::string>> units;
    for (const std::string& text : texts) units.emplace_back(text, "DE " + text);
    ImportPlainTmx(units);

    // pelorin translate with the plain memory: the segments it replaces before it stops on one
    // formatted within itself keep their runs.
    QuitCorvane();
    const std::string plainCopy = dir().File(GetParam() + "-plain.pptx");
    EXPECT_NE(PelorinTranslate(plainCopy).find("wrote " + plainCopy), std::string::npos);
    EXPECT_GT(ExpectSameRuns(pptxtest::ReadParagraphs(Original()), pptxtest::ReadParagraphs(plainCopy), Words::Others), 0);
    StartCorvane();

    for (std::size_t i = 0; i < texts.size(); ++i) headless().QueueModalStep([this] { TranslateShownSegment(); });
    headless().QueueAnswer(platform::MsgBoxResult::OK);
    program().Run("Pelorin!modMain.PPWinOpenGet");
    EXPECT_EQ(headless().PendingModalSteps(), 0u) << "every segment was shown once";
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.text, "End of translation sequence");
    EXPECT_TRUE(SegmentTexts(deck).empty());
    EXPECT_GT(matchesTaken, 0);
    if (GetParam() == "sample") {
        EXPECT_GT(placeablesInserted, 0);
        EXPECT_GT(sourcesTypedOver, 0);
    }
    deck.SaveAs(translated);

    const FileParagraphs before = pptxtest::ReadParagraphs(Original());
    const FileParagraphs after = pptxtest::ReadParagraphs(translated);
    const int changedRuns = ExpectSameRuns(before, after, Words::Others);
    EXPECT_GT(changedRuns, 0);

    // The memory now holds every segment as the window stored it, formatting and all; with it,
    // pelorin translate finds every segment exact and writes the same deck into its copy.
    QuitCorvane();
    const std::string copy = dir().File(GetParam() + "-pretranslated.pptx");
    EXPECT_EQ(PelorinTranslate(copy), "every segment had an exact match: all are translated\nwrote " + copy + "\n");
    ExpectSameRuns(after, pptxtest::ReadParagraphs(copy), Words::Same);

    // The same memory exported as TMX and imported into a new one gives the same deck again.
    const std::string tmx = dir().File("exchanged.tmx");
    const std::string exchanged = dir().File("exchanged.cvm");
    const std::string corvane = "\"" + std::string(CORVANE_PROGRAM) + "\" ";
    const std::string quiet = " > \"" + dir().File("corvane.log") + "\" 2>&1";
    ASSERT_EQ(std::system((corvane + "export \"" + memoryPath() + "\" \"" + tmx + "\"" + quiet).c_str()), 0);
    ASSERT_EQ(std::system((corvane + "create \"" + exchanged + "\" --source en-US --target de-DE" + quiet).c_str()), 0);
    ASSERT_EQ(std::system((corvane + "import \"" + exchanged + "\" \"" + tmx + "\"" + quiet).c_str()), 0)
        << testsupport::ReadFile(dir().File("corvane.log"));
    const std::string fromTmx = dir().File(GetParam() + "-from-tmx.pptx");
    EXPECT_EQ(PelorinTranslate(fromTmx, exchanged), "every segment had an exact match: all are translated\nwrote " + fromTmx + "\n");
    ExpectSameRuns(after, pptxtest::ReadParagraphs(fromTmx), Words::Same);
    std::cout << GetParam() << ": " << texts.size() << " segments, " << matchesTaken << " matches (" << matchesTypedOver
              << " typed over, " << matchesRetyped << " typed anew into the emptied box, " << placeablesInserted << " with a placeable), " << sourcesTypedOver
              << " sources copied and typed over, " << changedRuns << " runs changed\n";
    ConvertWithLibreOffice({translated, copy, plainCopy});
}

// The words between a piece of XLIFF markup's tags and entities in other words; the rest kept.
std::string OtherWordsOfMarkup(const std::string& markup) {
    std::string out;
    for (std::size_t at = 0; at < markup.size();) {
        const char open = markup[at];
        if (open == '<' || open == '&') {
            const std::size_t end = markup.find(open == '<' ? '>' : ';', at);
            const std::size_t next = end == std::string::npos ? markup.size() : end + 1;
            out += markup.substr(at, next - at);
            at = next;
            continue;
        }
        const std::size_t next = std::min(markup.find('<', at), markup.find('&', at));
        out += OtherWords(markup.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next == std::string::npos ? markup.size() : next;
    }
    return out;
}

// XLIFF out and back: every unit's target is its source in other words with the codes kept, in
// a file that names its target language; the merged deck has the original's runs, links, strikethrough and fields included.
TEST_P(EveryDeck, MergedFromXliffDiffersFromTheOriginalOnlyInWordsAndLanguage) {
    const std::string xliff = dir().File(GetParam() + ".xlf");
    const std::string merged = dir().File(GetParam() + "-merged.pptx");
    const std::string log = dir().File("pelorin.log");
    const std::string pelorin = "\"" + std::string(PELORIN_PROGRAM) + "\" ";
    ASSERT_EQ(std::system((pelorin + "extract \"" + Original() + "\" --xliff 1.2 --out \"" + xliff + "\" > \"" + log + "\" 2>&1").c_str()), 0)
        << testsupport::ReadFile(log);
    const std::string extracted = testsupport::ReadFile(xliff);
    std::string translated;
    int units = 0;
    for (std::size_t at = 0;;) {
        const std::size_t open = extracted.find("<source>", at);
        const std::size_t close = open == std::string::npos ? open : extracted.find("</source>", open);
        if (close == std::string::npos) {
            translated += extracted.substr(at);
            break;
        }
        const std::size_t end = close + std::string("</source>").size();
        const std::string source = extracted.substr(open + 8, close - open - 8);
        translated += extracted.substr(at, end - at) + "<target>" + OtherWordsOfMarkup(source) + "</target>";
        ++units;
        at = end;
    }
    ASSERT_GT(units, 0);
    // The target language, as a translation tool states it.
    const std::size_t file = translated.find("source-language=\"en-US\"");
    ASSERT_NE(file, std::string::npos);
    translated.insert(file, std::string("target-language=\"") + kTargetLanguage + "\" ");
    testsupport::WriteFile(xliff, translated);
    ASSERT_EQ(std::system((pelorin + "merge \"" + Original() + "\" \"" + xliff + "\" --out \"" + merged + "\" > \"" + log + "\" 2>&1").c_str()), 0)
        << testsupport::ReadFile(log);
    EXPECT_GT(ExpectSameRuns(pptxtest::ReadParagraphs(Original()), pptxtest::ReadParagraphs(merged), Words::Others), 0);
}

INSTANTIATE_TEST_SUITE_P(Decks, EveryDeck, ::testing::Values("sample", "pandoc-talk", "impress-talk", "impress-marks"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

// "Sales grew by 15% in 2025." against a plain unit for "Sales grew by 8% in 2024.": Translate to
// Fuzzy passes the exact title and stops on the sentence at 99 with the segment's numbers in the
// German word order and spacing (a no-break space before the percent sign); Set/Close puts that
// into the deck in the sentence's format.
TEST_F(DeliveredDeck, ANearExactMatchReachesTheDeckWithTheSegmentsNumbers) {
    Presentation& p = powerPoint().GetPresentations().Add();
    RunFormat title;
    title.size = 40;
    title.bold = true;
    title.language = "en-US";
    RunFormat body;
    body.size = 28;
    body.italic = true;
    body.colour.rgb = Rgb(31, 42, 54);
    body.language = "en-US";
    Slide& slide = p.AddSlide();
    slide.Content().AddTextBox("Title", {"Quarterly results"}, title);
    slide.Content().AddTextBox("Body", {"Sales grew by 15% in 2025."}, body);
    ImportPlainTmx({{"Quarterly results", "Quartalsergebnisse"}, {"Sales grew by 8% in 2024.", "Der Umsatz wuchs 2024 um 8 %."}});

    int score = 0;
    std::string stoppedOn, stoppedWith;
    headless().QueueModalStep([&] {
        form().ToolsCorvane().ClickButton("Fuzzy");
        stoppedOn = TextOf(form().SourceText().Editor().document());
        stoppedWith = TextOf(form().TargetText().Editor().document());
        score = tmbridge::RequireTranslationMemoryBridge().CurrentScore();
        form().ToolsCorvane().ClickButton("SetClose");
    });
    program().Run("Pelorin!modMain.PPWinOpenGet");
    EXPECT_EQ(stoppedOn, "Sales grew by 15% in 2025.");
    EXPECT_EQ(stoppedWith, "Der Umsatz wuchs 2025 um 15\u00A0%.");
    EXPECT_EQ(score, 99);

    const auto& titleRuns = slide.Content().FindShape("Title")->Text()->paragraphs[0].runs;
    ASSERT_EQ(titleRuns.size(), 1u);
    EXPECT_EQ(titleRuns[0].text, "Quartalsergebnisse");
    RunFormat germanTitle = title;
    germanTitle.language = kTargetLanguage;
    EXPECT_EQ(titleRuns[0].format, germanTitle);
    const auto& bodyRuns = slide.Content().FindShape("Body")->Text()->paragraphs[0].runs;
    ASSERT_EQ(bodyRuns.size(), 1u);
    EXPECT_EQ(bodyRuns[0].text, "Der Umsatz wuchs 2025 um 15\u00A0%.");
    RunFormat germanBody = body;
    germanBody.language = kTargetLanguage;
    EXPECT_EQ(bodyRuns[0].format, germanBody);
}

}  // namespace
