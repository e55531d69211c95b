// Writing a memory's termbase out as TBX-Basic (the TBX 2 <martif> form), one entry per term,
// which the TBX reader takes back as the same terms.
#pragma once
#include <ostream>

#include "corvane/Memory.h"

namespace corvane {

// Returns the number of terms written; StoreError when the stream fails.
std::size_t WriteTbx(const Memory& memory, std::ostream& out);

}  // namespace corvane
