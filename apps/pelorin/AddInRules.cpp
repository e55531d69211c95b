// The add-in's segmentation rules, read once.
#include "AddInRules.h"

#include "addin/PelorinProject.h"
#include "addin/SegmentCodes.h"
#include "platform/FileSystem.h"

namespace pelorin_tool {

// The first call finds the module that holds CodeRuns, derives the rules path from the add-in file
// below it and loads the segmenter; later calls share that one object.
const addin::Segmenter& AddInRules() {
    static const addin::Segmenter rules = [] {
        const std::string addInFile =
            platform::ModuleDirectoryOf(reinterpret_cast<const void*>(&addin::CodeRuns)) + "/Templates/Pelorin.ppa";
        return addin::Segmenter::FromFile(addin::SegmentationRulesPath(addInFile));
    }();
    return rules;
}

}  // namespace pelorin_tool
