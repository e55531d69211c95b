// The client code is a credential of the installation, so it lives in a setting rather than in
// the code; the default is the value the translation memory ships with.
#include "tm/ClientCode.h"

#include "component/modSettings.h"

namespace tmbridge {

int32_t ClientCode() { return component::ReadWholeNumberSetting("VADirazo", "Corvane", "ClientCode", "1346718799"); }

}  // namespace tmbridge
