// A picture shape names its image through p:blipFill/a:blip r:embed, a relationship of the
// part the shape stands in.
#include "powerpoint/pptx/DeckPictures.h"

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"

namespace powerpoint::pptx {
namespace {

class DeckPicture : public PictureSource {
public:
    DeckPicture(std::shared_ptr<Deck> deck, const DeckShape& picture) : deck_(std::move(deck)), picture_(picture) {}
    std::string Bytes() const override {
        try {
            return deck_->PictureBytes(picture_);
        } catch (const PackageError&) {
            return {};  // a broken image part: the picture is not drawn, nothing else changes
        }
    }

private:
    std::shared_ptr<Deck> deck_;
    const DeckShape& picture_;  // the deck keeps its shapes in place for as long as it lives
};

}  // namespace

std::string Deck::PictureBytes(const DeckShape& picture) {
    if (picture.kind != ShapeKind::Picture || picture.part == nullptr || picture.removed) return {};
    const XmlPart& part = *picture.part;
    const pugi::xml_node fill = part.Child(picture.node, ns::kPresentation, "blipFill");
    const pugi::xml_node blip = part.Child(fill, ns::kDrawing, "blip");
    const std::string_view embed = part.Attribute(blip, ns::kRelationshipsAttr, "embed");
    if (embed.empty()) return {};
    const Relationship* image = package_->RelationshipsOf(part.PartName()).ById(embed);
    if (image == nullptr || image->external || !package_->Has(image->targetPart)) return {};
    return package_->Bytes(image->targetPart);
}

PicturePtr PictureOf(const std::shared_ptr<Deck>& deck, const DeckShape& picture) {
    return std::make_shared<DeckPicture>(deck, picture);
}

}  // namespace powerpoint::pptx
