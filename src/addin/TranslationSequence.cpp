// Reading the stored translation sequence.
#include "addin/TranslationSequence.h"

#include <algorithm>
#include <string>

#include "automation/Conversions.h"
#include "platform/Platform.h"
#include "platform/SettingsStore.h"

namespace addin {

namespace {
constexpr const char* kApplication = "VADirazo";
constexpr const char* kSection = "Options";
// The highest identifier that is accepted; a section added to the enum is passed over until this
// covers it.
constexpr int kLastSection = static_cast<int>(Section::SlidesNotes);
// A garbled count must not make the walk read a million keys; a sequence has seven places.
constexpr int kMostItemsRead = 64;

// A missing key takes the fallback through the same conversion as a stored text.
int ReadNumber(const std::string& key, const char* fallback) {
    const auto value = platform::Current().settings().Read(kApplication, kSection, key);
    return automation::RoundToInt32(automation::LeadingNumber(value.value_or(fallback)));
}
}  // namespace

std::vector<Section> DefaultTranslationSequence() {
    return {Section::Slides, Section::Notes, Section::SlideMaster, Section::TitleMaster, Section::NotesMaster,
            Section::HandoutMaster};
}

std::vector<Section> StoredTranslationSequence() {
    const int last = ReadNumber("TS ItemCount", "-1");
    if (last < 0) return DefaultTranslationSequence();
    std::vector<Section> sequence;
    // The stored number is an index, so the loop includes it: 2 reads items 0, 1 and 2.
    for (int n = 0; n <= std::min(last, kMostItemsRead); ++n) {
        // A missing item reads as 0, which is Slides, and is added unless Slides is already there.
        const int id = ReadNumber("TS Item " + std::to_string(n), "0");
        if (id < 0 || id > kLastSection) continue;
        const auto section = static_cast<Section>(id);
        if (std::find(sequence.begin(), sequence.end(), section) == sequence.end()) sequence.push_back(section);
    }
    // Can be empty when every identifier was out of range; the default stands in only for a
    // negative count.
    return sequence;
}

}  // namespace addin
