// The package's content types ("[Content_Types].xml"): defaults by extension, overrides by part.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

class ContentTypes {
public:
    explicit ContentTypes(std::unique_ptr<XmlPart> xml);

    // The content type of a part; empty when the package names none for it.
    std::string TypeOf(std::string_view partName) const;
    void AddOverride(std::string_view partName, std::string_view type);
    XmlPart& Xml() { return *xml_; }

private:
    std::unique_ptr<XmlPart> xml_;
    std::map<std::string, std::string, std::less<>> defaults_;   // extension key -> type
    std::map<std::string, std::string, std::less<>> overrides_;  // part key -> type
};

}  // namespace powerpoint::pptx
