// The client code the component presents to the translation memory and its lookup control.
#pragma once
#include <cstdint>

namespace tmbridge {

// Read from the setting VADirazo/Corvane/ClientCode; the shipped value is the default.
int32_t ClientCode();

}  // namespace tmbridge
