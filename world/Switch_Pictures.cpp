/*
 * Paging moves a clamped index and show() draws the picture it names. A non-empty fotoTexture
 * decides both the count and the target, with the mesh preferred over the raw image.
 */
#include "world/Switch_Pictures.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kampus {

void Switch_Pictures::Start() {
    show(0);
    countImage = int(fotoTexture.empty() ? fotoSprite.size() : fotoTexture.size());
    if (AutoRefresh) StartRoutine(autoAdvance());
}

void Switch_Pictures::show(int id) {
    const auto at = [id](const std::vector<std::string>& list) -> const std::string* {
        // An id outside the list yields null, so the picture already displayed stays.
        return id >= 0 && id < int(list.size()) ? &list[std::size_t(id)] : nullptr;
    };
    if (fotoTexture.empty()) {
        if (const std::string* picture = at(fotoSprite); picture && fotoImagePlace) fotoImagePlace->texture = *picture;
        return;
    }
    const std::string* picture = at(fotoTexture);
    if (!picture) return;
    if (fotoMeshPlace) fotoMeshPlace->texture = *picture;
    else if (fotoRawImage) fotoRawImage->texture = *picture;
}

void Switch_Pictures::Next() {
    // The outer max covers an empty list: with countImage 0 the min gives -1, which becomes 0.
    index = std::max(std::min(index + 1, countImage - 1), 0);
    show(index);
}

void Switch_Pictures::Previous() {
    index = std::max(index - 1, 0);
    show(index);
}

Routine Switch_Pictures::autoAdvance() {
    // Keeps running at the last picture, where Next() shows the same one again.
    for (;;) {
        co_await Wait(kAutoAdvanceSeconds);
        Next();
    }
}

}  // namespace kampus
