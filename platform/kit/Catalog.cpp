/*
 * Picks the looks for a clothing part and works out how many piece objects a part group needs.
 * BuildCharacter creates that many children once, so the count has to cover the largest look a
 * group can be given.
 */
#include "platform/kit/Catalog.h"

#include <algorithm>

namespace kampus::kit::catalog {
namespace {

// A mirrored piece takes two objects: the glasses need 2 lenses + 1 bridge + 2 temples = 5.
int placedPieces(const Look& look) {
    int n = 0;
    for (const Piece& p : look) n += p.mirror ? 2 : 1;
    return n;
}

int mostPieces(const std::vector<Look>& looks) {
    int n = 0;
    for (const Look& l : looks) n = std::max(n, placedPieces(l));
    return n;
}

}  // namespace

const std::vector<Look>& elements(ClothingPart part) {
    switch (part) {
        case ClothingPart::Hat: return hats();
        case ClothingPart::TShirt: return shirts();
        case ClothingPart::Pants: return trousers();
        case ClothingPart::Shoes: return shoes();
        case ClothingPart::Accessory: break;
    }
    return accessories();
}

int piecesNeeded(PartGroup group) {
    switch (group) {
        case PartGroup::Head: return mostPieces(heads());
        case PartGroup::Hair: return mostPieces(hairs());
        case PartGroup::Hat: return mostPieces(hats());
        case PartGroup::Accessory: return mostPieces(accessories());
        case PartGroup::Shirt: return mostPieces(shirts());
        case PartGroup::Trousers: return mostPieces(trousers());
        case PartGroup::Shoes: return mostPieces(shoes());
        // The skin groups have no list of looks, so the larger of the two bodies decides.
        default:
            return std::max(placedPieces(bareBody(BodyKind::Male, group)),
                            placedPieces(bareBody(BodyKind::Female, group)));
    }
}

}  // namespace kampus::kit::catalog
