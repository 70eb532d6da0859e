/*
 * Fetches the published versions on start and, on Android, sets the listed objects' visibility
 * from the comparison.
 */
#include "core/ProductionChecker.h"

#include "core/GameVersion.h"
#include "core/UpdateDocument.h"
#include "platform/engine/Platform.h"

namespace kampus {

void ProductionChecker::Start() {
    FetchUpdateData(*this, [this](const protocol::UpdateData& data) { Apply(data); });
}

void ProductionChecker::Apply(const protocol::UpdateData& data) {
    if (!Platform::IsAndroid()) return;
    const auto published = PublishedVersion(data.RealGameAndroidVersion);
    // Without a readable published version there is nothing to compare, so the objects stay as
    // they are.
    if (!published) return;
    // Strictly newer: 1.4.0 against a published 1.3.9 hides the objects, while equal versions show
    // them.
    const bool unreleased = GameVersion::currentGameAndroidVersion > *published;
    for (GameObject* object : effectedObjects)
        if (object) object->SetActive(!unreleased);
}

}  // namespace kampus
