// The fixture of the segment-command tests: an editing run whose add-in (the scripted macro set)
// holds a queue of segments, with helpers to run a step inside the window's modal showing and to
// read back what the memory stored and what the add-in was asked to save.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "automation/Variant.h"
#include "corvane/Memory.h"
#include "rtfbox/RtfBox.h"
#include "rtfbox/RtfReader.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

namespace workflowtest {

class SegmentRun : public testsupport::EditingRunTest {
protected:
    SegmentRun() = default;
    // The same run on another platform; WhileShown and Click script the headless platform's
    // showings and are not for it.
    explicit SegmentRun(const testsupport::PlatformMaker& makePlatform) : EditingRunTest(makePlatform) {}
    ~SegmentRun() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }

    // Creates the editing object and hands it the first segment, as the add-in's opening macro does.
    void Begin(const std::string& source, const std::string& target = {}) {
        editor = CreateEditingObject();
        Put(*editor, "SourceRTF", automation::Variant(testsupport::PlainRtf(source)));
        Put(*editor, "TargetRTF", automation::Variant(target.empty() ? std::string() : testsupport::PlainRtf(target)));
    }
    void Queue(const std::string& source, const std::string& target = {}) {
        addIn().segments.push_back({testsupport::PlainRtf(source), target.empty() ? "" : testsupport::PlainRtf(target)});
    }
    // What the add-in's interNextSegment does with a queued segment, for overrides that do
    // something first.
    automation::Variant LoadQueued() {
        const auto next = addIn().segments.front();
        addIn().segments.pop_front();
        Put(*editor, "SourceRTF", automation::Variant(next.sourceRtf));
        Put(*editor, "TargetRTF", automation::Variant(next.targetRtf));
        return automation::Variant(true);
    }
    // Shows the window modally and runs `step` inside the showing; hides the window afterwards
    // when the step left it shown.
    void WhileShown(std::function<void()> step) {
        headless().QueueModalStep([step = std::move(step)] {
            step();
            window::HideEditingWindow();
        });
        automation::CallMethod(*editor, "ShowForm");
    }
    // Clicks one button of the translation-memory toolbar while the window is shown.
    void Click(const std::string& key) {
        WhileShown([this, key] { form().ToolsCorvane().ClickButton(key); });
    }

    window::frmVADirazo& form() { return window::EditingWindow(); }
    std::string SourceText() { return Get(*editor, "SourceText").ToString(); }
    std::string TargetText() { return Get(*editor, "TargetText").ToString(); }
    // The plain text of every target the add-in was asked to save, in order.
    std::vector<std::string> SavedTexts() {
        std::vector<std::string> texts;
        for (const std::string& rtf : addIn().savedTargets) texts.push_back(rtf.empty() ? "" : rtfbox::ReadRtf(rtf).Text());
        return texts;
    }
    // The translations the memory holds for exactly this source text, best first.
    std::vector<std::string> StoredFor(const std::string& sourceText) {
        automation::Ref<automation::Object> memory = Get(corvane(), "TranslationMemory").ToObject();
        Call(*memory, "SearchSegment", {automation::Variant(testsupport::PlainRtf(sourceText))});
        automation::Ref<automation::Object> result = Get(*memory, "SearchResult").ToObject();
        std::vector<std::string> found;
        const int32_t count = Get(*memory, "MatchCount").ToInt32();
        for (int32_t i = 0; i < count; ++i, Call(*result, "MoveNext")) {
            if (Get(*result, "Score").ToInt32() == 100) found.push_back(Get(*result, "TranslationText").ToString());
        }
        return found;
    }
    // Makes the open memory refuse every write from now on (Corvane's error 50001).
    void WriteProtectMemory() {
        corvane().CloseMemory();
        corvane::Memory::Open(memoryPath())->SetWriteProtected(true);
        corvane().OpenMemory(memoryPath());
    }

    automation::Ref<automation::Object> editor;
};

}  // namespace workflowtest
