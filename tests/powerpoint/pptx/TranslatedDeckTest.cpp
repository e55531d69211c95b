// A translated deck keeps everything but the words: on every fixture, each segment goes through
// the editing box as a translator makes it (the source copied into the target box, the words of
// each run typed over) and back into the deck through the add-in's write-back path, in German.
// Read straight from the files, every paragraph's runs then have the signatures of the
// original's (size, bold, italic, underline, colour, fonts, strikethrough, capitals, spacing,
// kerning, baseline, highlight, link with its address and tip, field) and differ only in their
// words and language; the kept sources put back give the original runs, words and languages
// included; LibreOffice opens both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "PptxTestSupport.h"
#include "RunSignatures.h"
#include "addin/PseudoTranslation.h"
#include "addin/RunsRtf.h"
#include "addin/SegmentWalker.h"
#include "addin/TargetWriter.h"
#include "addin/TranslationSequence.h"
#include "automation/Utf8.h"
#include "rtfbox/Editor.h"

using namespace powerpoint;

namespace {

constexpr const char* kTargetLanguage = "de-DE";

using pptxtest::FileParagraph;
using pptxtest::FileParagraphs;
using pptxtest::FileRun;
using pptxtest::ReadParagraphs;

// Other words for the same run: each ASCII letter the next one, so no word stays as it was.
std::string OtherWords(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c >= 'a' && c <= 'y') ++c;
        else if (c == 'z') c = 'a';
        else if (c >= 'A' && c <= 'Y') ++c;
        else if (c == 'Z') c = 'A';
    }
    return out;
}

// The target box after Copy Source and the translator typing each run's words over: a run's
// words selected and typed anew take that run's format, as typing over a selection does.
std::string TypedOver(const std::vector<TextRun>& source, const Presentation& presentation) {
    rtfbox::Editor editor;
    editor.SetExchangeMode(true);
    editor.SetRTF(addin::RtfOfRuns(source, presentation));
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t start = 0;
    for (const TextRun& run : source) {
        const std::size_t length = automation::CodePointCount(run.text);
        if (!IsFieldRun(run)) spans.emplace_back(start, length);
        start += length;
    }
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        rtfbox::Selection selection = editor.Selection();
        selection.MoveTo(static_cast<int32_t>(span->first), false);
        selection.SetEnd(static_cast<int32_t>(span->first + span->second));
        const std::string words = automation::SubstrCodePoints(editor.document().Text(), span->first, span->second);
        selection.TypeText(OtherWords(words));
    }
    return editor.RTF();
}

class TranslatedDeck : public pptxtest::ProgramTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Fixture() const { return std::string(PPTX_FIXTURES) + "/" + GetParam() + ".pptx"; }

    // Every untranslated segment through the box and the write-back path; answers how many.
    int TranslateEverySegment(Presentation& presentation) {
        std::vector<addin::FrameRef> frames = addin::FramesInSequence(presentation, addin::DefaultTranslationSequence());
        const std::size_t count = frames.size();
        addin::SegmentWalker walker(presentation, std::move(frames), segmenter_);
        int done = 0;
        for (std::size_t f = 0; f < count; ++f) {
            for (int p = 0; p < static_cast<int>(walker.Frame(f).frame->paragraphs.size()); ++p) {
                std::size_t position = 0;
                for (;;) {
                    std::optional<addin::Segment> next;
                    for (addin::Segment& segment : walker.SegmentsOf(f, p)) {
                        if (segment.start >= position && !segment.Translated()) {
                            next = std::move(segment);
                            break;
                        }
                    }
                    if (!next) break;
                    const auto source = walker.ParagraphOf(*next).Slice(next->start, next->length);
                    addin::WriteTarget(presentation, walker, *next, TypedOver(source, presentation), kTargetLanguage);
                    ++done;
                    position = next->start + next->length;
                }
            }
        }
        return done;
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

    addin::Segmenter segmenter_ = addin::Segmenter::FromFile(ADDIN_SEGMENTATION_RULES);
};

TEST_P(TranslatedDeck, DiffersFromTheOriginalOnlyInWordsAndLanguageAndRestoresToIt) {
    const std::string translatedPath = dir().File(GetParam() + "-translated.pptx");
    const std::string restoredPath = dir().File(GetParam() + "-restored.pptx");
    Presentation& deck = OpenFile(Fixture());
    ASSERT_GT(TranslateEverySegment(deck), 0);
    deck.SaveAs(translatedPath);
    Presentation& translated = OpenFile(translatedPath);
    ASSERT_GT(addin::RestoreSources(translated, segmenter_, addin::DefaultTranslationSequence()), 0);
    translated.SaveAs(restoredPath);

    const FileParagraphs original = ReadParagraphs(Fixture());
    const FileParagraphs target = ReadParagraphs(translatedPath);
    const FileParagraphs restored = ReadParagraphs(restoredPath);
    int changedRuns = 0;
    for (const auto& [part, paragraphs] : original) {
        SCOPED_TRACE(part);
        ASSERT_EQ(target.count(part), 1u);
        ASSERT_EQ(target.at(part).size(), paragraphs.size());
        ASSERT_EQ(restored.at(part).size(), paragraphs.size());
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            SCOPED_TRACE("paragraph " + std::to_string(p + 1));
            const FileParagraph& before = paragraphs[p];
            const FileParagraph& after = target.at(part)[p];
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t r = 0; r < before.size(); ++r) {
                SCOPED_TRACE("run " + std::to_string(r + 1) + " \"" + before[r].text + "\"");
                EXPECT_EQ(after[r].kind, before[r].kind);
                EXPECT_EQ(after[r].signature, before[r].signature);
                if (after[r].text != before[r].text) {
                    ++changedRuns;
                    EXPECT_EQ(after[r].text, OtherWords(before[r].text));
                    EXPECT_EQ(after[r].language, kTargetLanguage);
                }
                const FileRun& back = restored.at(part)[p][r];
                EXPECT_EQ(back.signature, before[r].signature);
                EXPECT_EQ(back.text, before[r].text);
                EXPECT_EQ(back.language, before[r].language);
            }
            EXPECT_EQ(restored.at(part)[p].size(), before.size());
        }
    }
    EXPECT_GT(changedRuns, 0);
    ConvertWithLibreOffice({translatedPath, restoredPath});
}

// Pseudo-translation and restoring: the restored deck's runs are the original's, property for
// property, links included.
TEST_P(TranslatedDeck, PseudoThenRestoreGivesBackEveryRun) {
    const std::string pseudoPath = dir().File(GetParam() + "-pseudo.pptx");
    const std::string restoredPath = dir().File(GetParam() + "-pseudo-restored.pptx");
    Presentation& deck = OpenFile(Fixture());
    ASSERT_GT(addin::PseudoTranslate(deck, segmenter_, addin::DefaultTranslationSequence()), 0);
    deck.SaveAs(pseudoPath);
    Presentation& pseudo = OpenFile(pseudoPath);
    ASSERT_GT(addin::RestoreSources(pseudo, segmenter_, addin::DefaultTranslationSequence()), 0);
    pseudo.SaveAs(restoredPath);

    const FileParagraphs original = ReadParagraphs(Fixture());
    const FileParagraphs pseudoRuns = ReadParagraphs(pseudoPath);
    const FileParagraphs restored = ReadParagraphs(restoredPath);
    for (const auto& [part, paragraphs] : original) {
        SCOPED_TRACE(part);
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            SCOPED_TRACE("paragraph " + std::to_string(p + 1));
            const FileParagraph& before = paragraphs[p];
            ASSERT_EQ(restored.at(part)[p].size(), before.size());
            for (std::size_t r = 0; r < before.size(); ++r) {
                SCOPED_TRACE("run " + std::to_string(r + 1) + " \"" + before[r].text + "\"");
                // The pseudo-translation adds its markers as runs of their own next to a field,
                // but every run it replaced keeps its properties.
                const FileParagraph& marked = pseudoRuns.at(part)[p];
                EXPECT_TRUE(std::any_of(marked.begin(), marked.end(), [&](const FileRun& run) { return run.signature == before[r].signature; }));
                const FileRun& back = restored.at(part)[p][r];
                EXPECT_EQ(back.kind, before[r].kind);
                EXPECT_EQ(back.signature, before[r].signature);
                EXPECT_EQ(back.text, before[r].text);
                EXPECT_EQ(back.language, before[r].language);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TranslatedDeck, ::testing::Values("pandoc-talk", "impress-talk", "impress-marks"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
