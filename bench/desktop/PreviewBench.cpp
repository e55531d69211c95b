// preview_bench: how soon the slide view shows a keystroke typed into the editing window's
// target box — the preview of the target in its box, measured for overflow and painted.
//   preview_bench DECK WORK_DIR [KEYS]
// The deck (the sample deck) is opened in the presentation program with the real add-in, the
// editing run opens at its first untranslated segment on the Qt platform (Qt's offscreen
// platform, no display), and KEYS characters (400 by default) are typed into the target box one by
// one, a German sentence over and over, so the box soon overflows. Each keystroke is timed from
// the key to the slide view painted with the preview: the key, the queued preview (the add-in
// asked where the segment is, the box's RTF read, the frame laid out and measured) and one
// painting of the slide view. Prints one JSON line: milliseconds p50, p90, p99, max, and the
// share of keystrokes whose box overflowed; exits 1 when p99 is over 16 ms.
#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "DeckQa.h"
#include "DesktopSession.h"
#include "LivePreview.h"
#include "automation/RunningObjectTable.h"
#include "component/ComponentDirectory.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneServer.h"
#include "host/PelorinPServer.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtTextMeasurer.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"
#include "qtview/FormView.h"
#include "qtview/memory/EditingWindowLink.h"
#include "qtview/presentation/PresentationWindow.h"
#include "rtfbox/RtfBox.h"
#include "window/EditingWindow.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr double kGoalMs = 16;
constexpr std::size_t kDefaultKeys = 400;
constexpr std::size_t kWarmUpKeys = 20;

// A tick clock that moves only in busy waits, so that a one-second pause costs no real time.
class BusyWaitClock : public platform::Clock {
public:
    uint32_t TickCount() override { return ticks_; }
    void BusyWaitTick() override { ++ticks_; }

private:
    uint32_t ticks_ = 0;
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p / 100.0 * values.size()));
    return values[at];
}

int Run(const std::string& deck, const std::string& dir, std::size_t keys) {
    std::filesystem::create_directories(dir + "/config/pelorin");
    ::setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    platform::Install(std::make_unique<platform::QtPlatform>(std::make_unique<BusyWaitClock>()));
    component::SetComponentDirectory(dir);
    corvane::RegisterLocalClasses();
    if (DllRegisterServer() != 0) {
        std::fprintf(stderr, "the component could not be registered\n");
        return 1;
    }
    auto corvane = corvane::CorvaneApplication::Start();
    const std::string memory = dir + "/preview.cvm";
    std::filesystem::remove(memory);
    corvane->CreateMemory(memory, "en-US", "de-DE");
    auto program = powerpoint::Application::Start();
    program->GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true);
    const std::string working = dir + "/preview-deck.pptx";
    std::filesystem::copy_file(deck, working, std::filesystem::copy_options::overwrite_existing);
    program->GetPresentations().Open(working);
    qtview::FollowFormsWithWindows();

    std::vector<double> latencies;
    std::size_t overflowing = 0;
    {
        qtview::PresentationWindow window(*program);
        window.resize(1100, 720);
        window.show();
        platform::qt::QtTextMeasurer measurer;
        desktop::DeckQa checks(*program, window, measurer);
        desktop::LivePreview preview(*program, window, measurer);
        window.SetOverlayProvider(desktop::OverlayProviderOf(checks, preview));
        const std::u32string sentence = U"Der Umsatz stieg im dritten Quartal deutlich über alle Erwartungen. ";
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            rtfbox::RtfBox* box = qtview::EditingWindowLink::TargetBox();
            if (!box) return;
            for (std::size_t i = 0; i < kWarmUpKeys + keys; ++i) {
                const auto start = Clock::now();
                box->KeyPress(sentence[i % sentence.size()]);
                QApplication::processEvents();  // the queued preview
                window.SlideView().repaint();
                const auto took = Clock::now() - start;
                if (i < kWarmUpKeys) continue;
                latencies.push_back(Ms(took));
                overflowing += preview.Overflowing() ? 1 : 0;
            }
            window::HideEditingWindow();
        });
        std::vector<automation::Variant> none;
        program->Run("Pelorin!modMain.PPWinOpen", none);
        window.SetOverlayProvider(nullptr);
    }
    program->Quit();
    corvane->Quit();
    automation::RunningObjectTable::Instance().Clear();
    if (latencies.empty()) {
        std::fprintf(stderr, "the editing window did not open\n");
        return 1;
    }
    const double p99 = Percentile(latencies, 99);
    std::printf("{\"keys\":%zu,\"p50_ms\":%.3f,\"p90_ms\":%.3f,\"p99_ms\":%.3f,\"max_ms\":%.3f,\"overflowingShare\":%.3f,\"goal_ms\":%.0f}\n",
                latencies.size(), Percentile(latencies, 50), Percentile(latencies, 90), p99, Percentile(latencies, 100),
                static_cast<double>(overflowing) / static_cast<double>(latencies.size()), kGoalMs);
    return p99 <= kGoalMs ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fputs("usage: preview_bench DECK WORK_DIR [KEYS]\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return Run(argv[1], argv[2], argc > 3 ? std::stoul(argv[3]) : kDefaultKeys);
}
