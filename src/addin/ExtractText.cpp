// Module "modMain", extracting a presentation's text (with and without messages): its segments
// in translation-sequence order as an XLIFF 1.2 file beside it, sources with their inline codes
// and the translations kept so far.
#include "addin/PelorinProject.h"
#include "automation/Activation.h"
#include "addin/MemoryLanguage.h"
#include "addin/PresentationSegments.h"
#include "addin/WorkTexts.h"
#include "addin/XliffExtract.h"
#include "powerpoint/Presentation.h"

namespace addin {
namespace {

using automation::Variant;

// A presentation that has no file yet has no place for the extracted file.
constexpr int32_t kNotSavedError = static_cast<int32_t>(0x80040000u + 4002);

Variant Extract(AddInState& state, bool withMessages) {
    powerpoint::Presentation& presentation = state.host.ActivePresentation();
    if (presentation.Path().empty()) throw automation::Error(kNotSavedError, kErrorSource, WorkMessage(WorkText::SaveFirst));
    const std::vector<PresentationSegment> segments = CollectSegments(presentation, state.segmenter);
    const std::vector<XliffUnit> units = ExtractUnits(presentation, segments, {}, {});
    const std::string file = BesidePresentation(presentation.FullName(), ".xlf");
    WriteWholeFile(file, WriteXliff({presentation.Name(), presentation.DefaultLanguage(), MemoryTargetLanguage()}, units,
                                    XliffVersion::V1_2));
    if (withMessages) Inform(WorkMessage(WorkText::Extracted, std::to_string(units.size()), file));
    return Variant();
}

}  // namespace

void AddExtractTextMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinExtractText", [](AddInState& state, std::vector<Variant>&) { return Extract(state, true); });
    AddMacro(table, "modMain.PPWinExtractTextSilent",
             [](AddInState& state, std::vector<Variant>&) { return Extract(state, false); });
}

}  // namespace addin
