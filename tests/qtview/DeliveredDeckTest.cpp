// A deck translated through the desktop program's windows keeps everything but the words: on the
// Qt platform under Qt's offscreen platform, the editing window goes through a deck from its
// first segment to its last against a memory imported from a plain TMX file; the translator
// clicks the toolbar's buttons, takes a match where the segment has one format and otherwise
// clicks Copy Source, selects each run's words in the target box's view and types others with
// Qt's key events; the end's message box is answered with a click. Read straight from the file,
// every paragraph then has the original's runs (links, strikethrough and fields included) and
// differs only in words and language.
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

#include "EditingWindowView.h"
#include "RunSignatures.h"
#include "addin/SegmentWalker.h"
#include "addin/Segmenter.h"
#include "addin/TranslationSequence.h"
#include "automation/Utf8.h"
#include "corvane/Memory.h"
#include "corvane/Tmx.h"
#include "platform/qt/QtPlatform.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "qtview/FormView.h"
#include "qtview/RtfBoxView.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "support/ScriptedTranslator.h"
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

// A tick clock that moves only in busy waits, so that a one-second pause costs no real time.
class BusyWaitClock : public platform::Clock {
public:
    uint32_t TickCount() override { return ticks_; }
    void BusyWaitTick() override { ++ticks_; }

private:
    uint32_t ticks_ = 0;
};


class QtDeliveredDeck : public testsupport::EditingRunTest, public ::testing::WithParamInterface<std::string> {
protected:
    QtDeliveredDeck()
        : EditingRunTest([](const testsupport::TempDir&) {
              return std::make_unique<platform::QtPlatform>(std::make_unique<BusyWaitClock>());
          }) {
        qtview::FollowFormsWithWindows();
        program().GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true);
    }

    std::string Original() const {
        return GetParam() == "sample" ? std::string(PELORIN_SAMPLE_DECK) : std::string(PPTX_FIXTURES) + "/" + GetParam() + ".pptx";
    }
    typelib::Application program() { return typelib::Application(automation::Ref<automation::Object>(&powerPoint())); }
    window::frmVADirazo& form() { return window::EditingWindow(); }

    // Every untranslated segment's source text, as a plain TMX unit "DE <text>" in the memory.
    int FillMemoryWithPlainUnits(Presentation& presentation) {
        addin::SegmentWalker walker(presentation, addin::FramesInSequence(presentation, addin::DefaultTranslationSequence()), segmenter_);
        std::string tmx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header creationtool=\"test\" "
                          "creationtoolversion=\"1\" datatype=\"plaintext\" segtype=\"sentence\" adminlang=\"en-US\" "
                          "srclang=\"en-US\" o-tmf=\"test\"/><body>\n";
        int segments = 0;
        for (auto segment = walker.FirstUntranslated(); segment; segment = walker.After(*segment)) {
            std::string text;
            for (const TextRun& run : walker.ParagraphOf(*segment).Slice(segment->start, segment->length)) text += run.text;
            tmx += "<tu><tuv xml:lang=\"en-US\"><seg>" + XmlEscaped(text) + "</seg></tuv><tuv xml:lang=\"de-DE\"><seg>DE " +
                   XmlEscaped(text) + "</seg></tuv></tu>\n";
            ++segments;
        }
        tmx += "</body></tmx>\n";
        QuitCorvane();
        {
            auto memory = corvane::Memory::Open(memoryPath());
            memory->Import([&](corvane::UnitSink& sink) { corvane::ReadTmxText(tmx, "en-US", "de-DE", sink); });
        }
        StartCorvane();
        return segments;
    }

    qtview::FormView* Window() { return qtviewtest::EditingWindowView(); }
    void ClickTool(const char* key) {
        QToolButton* button = qtviewtest::EditingWindowToolButton("ToolsCorvane", key);
        ASSERT_NE(button, nullptr) << key;
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // From Qt's event loop: answers a message box with OK, or translates the segment shown and
    // clicks Set/Close Next Open/Get, the next look queued first so that it also answers the
    // box the last segment's click shows.
    void Look() {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            messages.push_back(box->text().toStdString());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            return;
        }
        if (!window::EditingWindowLoaded() || !form().Visible()) return;
        const rtfbox::Document& source = form().SourceText().Editor().document();
        const std::string sourceText = TextOf(source);
        const std::vector<Stretch> stretches = Stretches(source);
        const bool oneFormat = stretches.size() == 1 && stretches[0].typed;
        if (!(oneFormat && TextOf(form().TargetText().Editor().document()) == "DE " + sourceText)) {
            ClickTool("CopySource");
            auto* view = Window()->findChild<qtview::RtfBoxView*>("TargetText");
            ASSERT_NE(view, nullptr);
            for (auto stretch = stretches.rbegin(); stretch != stretches.rend(); ++stretch) {
                if (!stretch->typed) continue;
                form().TargetText().UserSelect(static_cast<int32_t>(stretch->start), static_cast<int32_t>(stretch->start + stretch->length));
                QTest::keyClicks(view, QString::fromStdString(OtherWords(automation::SubstrCodePoints(sourceText, stretch->start, stretch->length))));
            }
            ++typedOver;
        }
        ++looks;
        QTimer::singleShot(0, &context_, [this] { Look(); });
        ClickTool("SetCloseOpenGet");
    }

    addin::Segmenter segmenter_ = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    QObject context_;
    std::vector<std::string> messages;
    int looks = 0, typedOver = 0;
};

TEST_P(QtDeliveredDeck, TranslatedThroughTheDesktopWindowsDiffersOnlyInWordsAndLanguage) {
    const std::string working = dir().File(GetParam() + ".pptx");
    const std::string translated = dir().File(GetParam() + "-translated.pptx");
    std::filesystem::copy_file(Original(), working);
    Presentation& deck = powerPoint().GetPresentations().Open(working);
    const int segments = FillMemoryWithPlainUnits(deck);
    ASSERT_GT(segments, 0);

    QTimer::singleShot(0, &context_, [this] { Look(); });
    program().Run("Pelorin!modMain.PPWinOpenGet");
    EXPECT_EQ(looks, segments);
    EXPECT_GT(typedOver, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"End of translation sequence"});
    EXPECT_FALSE(window::EditingWindowLoaded() && form().Visible());
    deck.SaveAs(translated);

    const FileParagraphs before = pptxtest::ReadParagraphs(Original());
    const FileParagraphs after = pptxtest::ReadParagraphs(translated);
    int changedRuns = 0;
    for (const auto& [part, paragraphs] : before) {
        SCOPED_TRACE(part);
        ASSERT_EQ(after.count(part), 1u);
        ASSERT_EQ(after.at(part).size(), paragraphs.size());
        for (std::size_t p = 0; p < paragraphs.size(); ++p) {
            SCOPED_TRACE("paragraph " + std::to_string(p + 1));
            const auto& was = paragraphs[p];
            const auto& is = after.at(part)[p];
            ASSERT_EQ(is.size(), was.size());
            for (std::size_t r = 0; r < was.size(); ++r) {
                SCOPED_TRACE("run " + std::to_string(r + 1) + " \"" + was[r].text + "\" -> \"" + is[r].text + "\"");
                EXPECT_EQ(is[r].kind, was[r].kind);
                EXPECT_EQ(is[r].signature, was[r].signature);
                if (is[r].text != was[r].text && is[r].kind == "r") {
                    ++changedRuns;
                    EXPECT_EQ(is[r].language, kTargetLanguage);
                    // The match's words, or those typed over the run's.
                    EXPECT_TRUE(is[r].text == OtherWords(was[r].text) || is[r].text.rfind("DE ", 0) == 0) << is[r].text;
                }
            }
        }
    }
    EXPECT_GT(changedRuns, 0);
}

INSTANTIATE_TEST_SUITE_P(Decks, QtDeliveredDeck, ::testing::Values("sample", "impress-marks"), [](const auto& info) {
    std::string name = info.param;
    std::erase(name, '-');
    return name;
});

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
