// The stored translation sequence and the rule that makes a sequence from section positions.
#include "host/TranslationSequence.h"

#include <string>

#include "component/modSettings.h"

namespace host {
namespace {

constexpr const char* kApplication = "VADirazo";
constexpr const char* kSection = "Options";
constexpr const char* kCountKey = "TS ItemCount";

// One blank before the number: "TS Item 0".
std::string ItemKey(int32_t n) { return "TS Item " + std::to_string(n); }

}  // namespace

int32_t ReadSequenceLastIndex() { return component::ReadWholeNumberSetting(kApplication, kSection, kCountKey, "-1"); }

int32_t ReadSequenceItem(int32_t n) { return component::ReadWholeNumberSetting(kApplication, kSection, ItemKey(n), "0"); }

void WriteSequence(const std::vector<int32_t>& sections) {
    int32_t last = kNoStoredSequence;
    for (int32_t section : sections) {
        ++last;
        component::WriteSetting(kApplication, kSection, ItemKey(last), int64_t{section});
    }
    component::WriteSetting(kApplication, kSection, kCountKey, int64_t{last});
}

std::vector<int32_t> SequenceFromPositions(const std::array<int16_t, kSectionCount>& positions) {
    std::vector<int32_t> sequence;
    for (int16_t position = 1; position <= kSectionCount; ++position) {
        int32_t found = -1;
        for (int32_t section = 0; section < kSectionCount; ++section) {
            if (positions[section] == position) found = section;  // a later section replaces an earlier one
        }
        // Unused positions are skipped, so a sequence given with gaps is stored compacted and
        // the dialog reads exactly the items written here.
        if (found >= 0) sequence.push_back(found);
    }
    return sequence;
}

}  // namespace host
