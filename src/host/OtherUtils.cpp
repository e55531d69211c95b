// The helper class's members and its member table (hidden members without help strings).
#include "host/OtherUtils.h"

#include "component/ComponentModule.h"
#include "component/modMessages.h"
#include "host/frmTranslationSequence.h"
#include "host/modUtils.h"

namespace host {
namespace {
// Offers two members without arguments to automation callers. The type description maps each
// dispatch id to a small lambda that calls the C++ method and hands back an empty Variant, since
// neither has a result.
constexpr automation::DispId kFirst = 0x60030000;
}

const automation::TypeInfo& OtherUtils::TypeDescription() {
    using U = OtherUtils;
    // Built on the first call and kept, so the constructor can pass the same description for each
    // object.
    static const automation::TypeInfo type =
        automation::ClassBuilder<U>("OtherUtils", "{4CE8ED43-74EE-11D3-B535-00C04F843938}", "_OtherUtils",
                                    "{7557B462-0F05-11D4-85A7-00C04F843938}", &component::PelorinPModule())
            .Method("UpdateToolbar", kFirst + 0, {}, "",
                    [](U& u, automation::Arguments&) {
                        u.UpdateToolbar();
                        return automation::Variant();
                    })
            .Hidden()
            .Method("ShowTSForm", kFirst + 1, {}, "",
                    [](U& u, automation::Arguments&) {
                        u.ShowTSForm();
                        return automation::Variant();
                    })
            .Hidden()
            .Build();
    return type;
}

OtherUtils::OtherUtils() : Object(TypeDescription()) {}

void OtherUtils::UpdateToolbar() {
    RemoveCommandBars();
    // The language has to be loaded between the two steps, so that the new bars are built with its
    // texts.
    component::LoadLanguage(component::GetLanguage());
    BuildCommandBars();
}

void OtherUtils::ShowTSForm() {
    frmTranslationSequence dialog;
    dialog.ShowModal();
    // OK and Cancel only hide the dialog, so it is unloaded here once ShowModal has returned.
    dialog.Unload();
}

}  // namespace host
