/*
 * Dresses one model at start from the indices set on the component, with head and hair fixed at 2.
 * A missing model or a refused outfit part is logged and nothing is retried.
 */
#include "entry/SetCustomAvatar.h"

#include <string>

#include "platform/log/Log.h"

namespace kampus {

void SetCustomAvatar::Start() {
    if (!curent) {
        Log::Warn("SetCustomAvatar on " + gameObject().name + " has no model");
        return;
    }
    using kit::ClothingPart;
    curent->SetHead(2);
    curent->SetHair(2);
    // A hat or accessory the kit lacks just leaves that part bare.
    curent->SetElement(ClothingPart::Hat, hat);
    curent->SetElement(ClothingPart::Accessory, acce);
    bool dressed = curent->SetElement(ClothingPart::TShirt, tsirt);
    // SetElement stands left of && so that it still runs after an earlier part has failed.
    dressed = curent->SetElement(ClothingPart::Pants, pants) && dressed;
    dressed = curent->SetElement(ClothingPart::Shoes, shoe) && dressed;
    if (!dressed) Log::Warn("SetCustomAvatar on " + gameObject().name + ": an outfit index is out of range");
}

}  // namespace kampus
