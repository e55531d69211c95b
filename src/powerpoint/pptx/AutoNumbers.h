// The labels of DrawingML's automatic numbering (a:buAutoNum type): "arabicPeriod" numbers
// 1. 2. 3., "romanUcParenR" I) II) III), "alphaLcParenBoth" (a) (b) (c) and so on.
#pragma once
#include <string>
#include <string_view>

namespace powerpoint::pptx {

// The label of `number` (from 1) in `scheme`; a scheme not known here (the East Asian and
// circled ones) is labelled as arabicPeriod, which is near enough in width for measuring.
std::string AutoNumberLabel(std::string_view scheme, int number);

}  // namespace powerpoint::pptx
