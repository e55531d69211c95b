// The add-in's segmentation rules, as the add-in file below the component's directory names
// them: the same segments for the shell's commands as for the add-in's own macros.
#pragma once
#include "addin/Segmenter.h"

namespace pelorin_tool {

const addin::Segmenter& AddInRules();

}  // namespace pelorin_tool
