// Box content questions.
#include "component/BoxContent.h"

#include "rtfbox/RtfBox.h"

namespace component {

bool IsEmpty(rtfbox::Editor& editor) { return editor.Characters().Count() < 2; }

}  // namespace component
