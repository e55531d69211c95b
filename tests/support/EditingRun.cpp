// The editing-run fixture.
#include "support/EditingRun.h"

#include <filesystem>

#include "automation/Activation.h"
#include "automation/RunningObjectTable.h"
#include "automation/Utf8.h"
#include "component/ComponentDirectory.h"
#include "component/ComponentState.h"
#include "corvane/CorvaneServer.h"
#include "corvane/Memory.h"
#include "host/PelorinPServer.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"

namespace testsupport {

// ASCII characters are copied as they stand, so a backslash or brace in the text acts as RTF
// markup. Callers pass plain words and punctuation. The size is in half-points, which makes the
// default of 24 a 12-point text.
std::string PlainRtf(const std::string& text, int halfPoints, bool bold) {
    // RTF is 7-bit text: everything beyond ASCII travels as \uN with a "?" fallback.
    std::string body;
    for (char32_t c : automation::ToUtf32(text)) {
        if (c < 0x80) {
            body += static_cast<char>(c);
        } else {
            const auto units = c > 0xFFFF ? std::u32string{0xD800 + ((c - 0x10000) >> 10), 0xDC00 + ((c - 0x10000) & 0x3FF)}
                                           : std::u32string{c};
            for (char32_t unit : units) body += "\\u" + std::to_string(static_cast<int16_t>(unit)) + "?";
        }
    }
    // The space after the last control word ends it. Without it a text starting with a digit would
    // run into the size, "\fs24" and "5" becoming "\fs245".
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs" + std::to_string(halfPoints) +
           (bold ? "\\b " : " ") + body + "}";
}

// Two of these names, interExpandSegment and interSaveActivePresentation, have no branch in Run:
// they are recorded and answer True. A test that needs more from them adds an override.
bool ScriptedAddIn::Has(const std::string& name) const {
    return overrides.count(name) > 0 || name == "modInterface.interNextSegment" ||
           name == "modInterface.interSaveSegment" || name == "modInterface.interExpandSegment" ||
           name == "modInterface.interSaveActivePresentation";
}

// Overrides are looked up before the built-in macros, so a test can replace one of those as well
// as add new ones. The built-in macros dereference editingObject, which therefore has to be set
// before they run.
automation::Variant ScriptedAddIn::Run(const std::string& name, std::vector<automation::Variant>& args) {
    // The call is recorded before the override lookup, so replaced macros show up in the list too.
    calls.push_back(name);
    if (auto it = overrides.find(name); it != overrides.end()) return it->second(args);
    if (name == "modInterface.interNextSegment") {
        if (segments.empty()) {
            automation::PutProperty(*editingObject, "ErrorValue", automation::Variant(int32_t{component::PLR_EndOfSequence}));
            return automation::Variant(false);
        }
        // The segment is copied because pop_front destroys the element in the queue. It is also
        // out of the queue before the puts call into the editing object.
        const Segment next = segments.front();
        segments.pop_front();
        automation::PutProperty(*editingObject, "SourceRTF", automation::Variant(next.sourceRtf));
        automation::PutProperty(*editingObject, "TargetRTF", automation::Variant(next.targetRtf));
        return automation::Variant(true);
    }
    if (name == "modInterface.interSaveSegment") {
        savedTargets.push_back(automation::GetProperty(*editingObject, "TargetRTF").ToString());
        return automation::Variant(true);
    }
    return automation::Variant(true);
}

EditingRunTest::EditingRunTest() : addIn_(std::make_shared<ScriptedAddIn>()) {
    // The base constructor has already installed the headless platform here, so its font list can
    // be set before anything starts.
    headless().SetFonts({{"Arial", 0, platform::font_kind::TrueType},
                         {"Arial", 1, platform::font_kind::TrueType},
                         {"Courier New", 0, platform::font_kind::TrueType},
                         {"Fixedsys", 0, platform::font_kind::Raster}},
                        std::nullopt, "DejaVu Sans");
    Prepare();
}

EditingRunTest::EditingRunTest(const PlatformMaker& makePlatform)
    : HeadlessTest(makePlatform), addIn_(std::make_shared<ScriptedAddIn>()) {
    // The font list is left alone: headless() throws when the platform is not the headless one.
    Prepare();
}

// Both constructors end here, after the base class has pointed the XDG directories into the test's
// directory, so the registration stays out of the user's own class store. State left by an earlier
// test is cleared before anything is registered or started.
void EditingRunTest::Prepare() {
    component::ResetComponentState();
    component::SetComponentDirectory(dir().path());
    corvane::RegisterLocalClasses();
    // Through the component's own server, not the exported entry point: other libraries of the
    // test program (the outside programs' servers) export entry points of the same name.
    EXPECT_EQ(host::PelorinPServer().RegisterServer(), 0);
    StartCorvane();
    StartPowerPoint();
}

// The add-in's reference to the editing object goes first, while both programs may still be
// running. A derived fixture that holds a reference of its own drops it in its destructor, which
// runs before this one. The base destructor then takes down the running object table and the
// platform.
EditingRunTest::~EditingRunTest() {
    addIn_->editingObject.Reset();
    if (powerPoint_) powerPoint_->Quit();
    QuitCorvane();
    tmbridge::TranslationMemoryBridge().Reset();
    tmbridge::ReleaseCorvaneObjects();
    component::ResetComponentState();
    component::SetComponentDirectory({});
}

// A second start within a test opens the same file again, so units stored before a quit are still
// found after it.
void EditingRunTest::StartCorvane(const std::vector<std::pair<std::string, std::string>>& terms) {
    memoryPath_ = dir().File("memory.cvm");
    {
        // The block ends the fixture's own hold on the memory before the application opens the
        // same file.
        auto memory = std::filesystem::exists(memoryPath_) ? corvane::Memory::Open(memoryPath_)
                                                           : corvane::Memory::Create(memoryPath_, "en-US", "de-DE");
        std::vector<corvane::TermRecord> records;
        for (const auto& [source, target] : terms) records.push_back({0, source, target, "noun", ""});
        if (!records.empty()) memory->ImportTerms(records);
    }
    corvane_ = corvane::CorvaneApplication::Start();
    corvane_->OpenMemory(memoryPath_);
}

void EditingRunTest::QuitCorvane() {
    // A test may already have quit the application, and the destructor calls this again, so an
    // empty reference is accepted.
    if (corvane_) corvane_->Quit();
    corvane_.Reset();
}

void EditingRunTest::StartPowerPoint() {
    powerPoint_ = powerpoint::Application::Start();
    powerPoint_->LoadMacroProject("Pelorin", addIn_);
}

// The search comes first because it sets the source segment that StoreTranslation then files the
// target under. Both texts pass through PlainRtf, so they must be free of RTF markup.
void EditingRunTest::StoreUnit(const std::string& sourceText, const std::string& targetText) {
    automation::Ref<automation::Object> memory = Get(*corvane_, "TranslationMemory").ToObject();
    Call(*memory, "SearchSegment", {automation::Variant(PlainRtf(sourceText))});
    automation::Ref<automation::Object> result = Get(*memory, "SearchResult").ToObject();
    Call(*result, "StoreTranslation", {automation::Variant(PlainRtf(targetText))});
}

automation::Ref<automation::Object> EditingRunTest::CreateEditingObject() {
    auto object = automation::CreateObject("PelorinP.clsInCommunicate");
    // The macros reach the object through this second reference. To let the object go, a test has
    // to reset both its own reference and the add-in's.
    addIn_->editingObject = object;
    return object;
}

automation::Variant EditingRunTest::Get(automation::Object& object, const std::string& name) {
    return automation::GetProperty(object, name);
}

void EditingRunTest::Put(automation::Object& object, const std::string& name, automation::Variant value) {
    automation::PutProperty(object, name, std::move(value));
}

automation::Variant EditingRunTest::Call(automation::Object& object, const std::string& name,
                                         std::vector<automation::Variant> args) {
    return automation::CallMethod(object, name, std::move(args));
}

}  // namespace testsupport
