// Where a text that is one plain string in the file lives (a chart's cached name, a shape's
// alternative text), rather than formatted paragraphs; a frame that has one is written through it.
#pragma once
#include <string>

namespace powerpoint::pptx {

class PlainTextStore {
public:
    virtual ~PlainTextStore() = default;
    virtual void Write(const std::string& text) = 0;
};

}  // namespace powerpoint::pptx
