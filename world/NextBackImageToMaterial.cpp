/*
 * Moves a clamped index through the texture list and refreshes picture and buttons after each
 * press.
 */
#include "world/NextBackImageToMaterial.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kampus {

void NextBackImageToMaterial::Start() {
    if (butnprev) butnprev->SetActive(false);
}

void NextBackImageToMaterial::Next() {
    // With 3 pictures the index stops at 2. For an empty list the inner max gives 0 instead of -1,
    // keeping the index valid for Prev.
    curentindex = std::min(curentindex + 1, std::max(int(listTexture.size()) - 1, 0));
    show();
}

void NextBackImageToMaterial::Prev() {
    curentindex = std::max(curentindex - 1, 0);
    show();
}

void NextBackImageToMaterial::show() {
    const int last = int(listTexture.size()) - 1;
    if (butnprev) butnprev->SetActive(curentindex > 0);
    if (butnnext) butnnext->SetActive(curentindex < last);
    if (targetRenderer && curentindex <= last) targetRenderer->texture = listTexture[std::size_t(curentindex)];
}

}  // namespace kampus
