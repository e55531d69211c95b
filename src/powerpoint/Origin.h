// What a file reader keeps about the element a model object was read from, so that a writer can
// put back what the model does not hold (unmodelled XML, relationships, part names).
#pragma once
#include <memory>

namespace powerpoint {

// The model never looks inside an origin; each file format derives its own. Objects the model
// copies (a run split in two keeps its origin on both halves) share it, so a writer takes an
// origin as a template for the element it writes, not as that element's identity.
class Origin {
public:
    virtual ~Origin() = default;
};

using OriginPtr = std::shared_ptr<Origin>;

}  // namespace powerpoint
