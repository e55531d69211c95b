// pelorin-desktop-tour: the desktop program on a deck, driven by key events as a translator on a
// laptop would drive it (the second keys: Alt+N through the segments), using the match list and
// the concordance on the way, and taking the documentation's screenshots of the whole screen.
// Run it on a virtual X server with a window manager (scripts/screenshots does).
//
//     pelorin-desktop-tour DECK.pptx --memory FILE.cvm --shots DIR --suffix en
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

#include "DesktopSession.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "platform/Platform.h"
#include "corvane/CorvaneApplication.h"
#include "qtview/FormView.h"
#include "qtview/RtfBoxView.h"
#include "qtview/help/HelpBook.h"
#include "qtview/memory/EditingWindowLink.h"
#include "qtview/memory/MemoryPanes.h"
#include "qtview/memory/MemoryWindow.h"
#include "qtview/presentation/PresentationWindow.h"

namespace {

constexpr int kMostSegments = 500;  // a deck with more is not a tour
constexpr int kAnswerIntervalMs = 20;

class Tour {
public:
    Tour(desktop::DesktopSession& session, QString shots, QString suffix)
        : session_(session), shots_(std::move(shots)), suffix_(std::move(suffix)) {}

    void Run() {
        // Message boxes (the end of the sequence) are answered with Enter, as a person would.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start(kAnswerIntervalMs);
        Shot("desktop");
        bool showedMatches = false;
        for (int segment = 0; segment < kMostSegments && Target(); ++segment) {
            Settle();
            const auto& rows = session_.memoryWindow().matches().rows();
            if (!showedMatches && !rows.empty() && rows.front().score < 100) {
                showedMatches = true;
                UseTheMemoryWindow(rows.size());
            }
            // A segment the memory has nothing for gets its source to start from (Copy Source).
            if (rows.empty()) QTest::keyClick(Target(), Qt::Key_C, Qt::AltModifier);
            const std::string before = Searched();
            QTest::keyClick(Target(), Qt::Key_N, Qt::AltModifier);  // Set/Close Next Open/Get
            if (Target() && Searched() == before) break;  // it could not go on: end here
        }
        // Set/Close, which runs when Alt goes up, ends the showing if the sequence did not.
        if (QWidget* target = Target()) {
            QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
            QTest::keyClick(target, Qt::Key_S, Qt::AltModifier);
            QTest::keyRelease(target, Qt::Key_Alt);
        }
    }

private:
    // On the first fuzzy match: the list with its differences, the second match taken from it by
    // keys, a concordance for the target's first two words, and the editing window's help.
    void UseTheMemoryWindow(std::size_t matches) {
        qtview::MemoryWindow& memory = session_.memoryWindow();
        Shot("matches");
        if (matches > 1) {
            QTableWidget& table = memory.matches().table();
            QApplication::setActiveWindow(&memory);
            table.setFocus();
            QTest::keyClick(&table, Qt::Key_Down);
            QTest::keyClick(&table, Qt::Key_Return);  // inserted as Get Translation does
        }
        QTest::keyClick(Target(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(Target(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(Target(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(Target(), Qt::Key_Q, Qt::AltModifier);  // Concordance
        Shot("concordance");
        QTest::keyClick(Target(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(Target(), Qt::Key_F1);
        Shot("help");
        if (auto* help = static_cast<qtview::DesktopPlatform&>(platform::Current()).book().window()) help->hide();
        memory.tabs().setCurrentIndex(0);
    }

    std::string Searched() const {
        auto memory = session_.memory().TranslationMemory();
        return memory ? memory->session().SearchedText() : std::string();
    }

    // The target box's view while the editing window is shown; null once it is not.
    QWidget* Target() const {
        forms::Form* form = qtview::EditingWindowLink::Form();
        if (!form || !form->Visible()) return nullptr;
        qtview::FormView* view = qtview::WindowOf(*form);
        return view ? view->findChild<qtview::RtfBoxView*>("TargetText") : nullptr;
    }

    // Lets the queued refreshes run and waits for every shown window to be on the screen.
    static void Settle() {
        QApplication::processEvents();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowHandle()) (void)QTest::qWaitForWindowExposed(top->windowHandle());
        }
        QApplication::processEvents();
    }

    void Shot(const QString& name) {
        session_.window().Sync();  // the slide view follows the segment now, not at its next look
        Settle();
        const QString path = QDir(shots_).filePath(name + "-" + suffix_ + ".png");
        if (QScreen* screen = QGuiApplication::primaryScreen(); !screen || !screen->grabWindow(0).save(path))
            std::fprintf(stderr, "pelorin-desktop-tour: cannot write %s\n", qPrintable(path));
        else
            std::printf("wrote %s\n", qPrintable(path));
    }

    desktop::DesktopSession& session_;
    QString shots_, suffix_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Tour the desktop program on a deck and take screenshots.");
    parser.addHelpOption();
    parser.addPositionalArgument("deck", "The presentation (.pptx).");
    const QCommandLineOption memory("memory", "The translation memory.", "FILE");
    const QCommandLineOption shots("shots", "Where the screenshots go.", "DIR");
    const QCommandLineOption suffix("suffix", "The screenshots' name suffix (the language).", "TEXT", "en");
    parser.addOptions({memory, shots, suffix});
    parser.process(app);
    if (parser.positionalArguments().size() != 1 || !parser.isSet(memory) || !parser.isSet(shots)) {
        std::fputs("usage: pelorin-desktop-tour DECK.pptx --memory FILE --shots DIR [--suffix TEXT]\n", stderr);
        return 2;
    }
    platform::Install(std::make_unique<qtview::DesktopPlatform>());
    qtview::FollowFormsWithWindows();
    int result = 0;
    try {
        desktop::DesktopSession session({parser.value(memory)});
        if (!session.OpenDeck(parser.positionalArguments().first())) return 1;
        Tour tour(session, parser.value(shots), parser.value(suffix));
        QTimer::singleShot(0, [&] {
            // The tour runs inside the editing window's showing, which Open/Get begins.
            QTimer::singleShot(0, [&] { tour.Run(); });
            session.OpenGet();
            // Ends without the windows' own closing (which would ask to save the deck).
            QCoreApplication::exit(0);
        });
        result = QApplication::exec();

    } catch (const automation::Error& error) {
        std::fprintf(stderr, "pelorin-desktop-tour: %s\n", error.description().c_str());
        result = 1;
    }
    platform::Install(nullptr);
    return result;
}
