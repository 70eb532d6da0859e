/*
 * Awake just looks the name up and Start records it, so an object never finds its own entry and
 * destroys itself.
 */
#include "core/DoNotDestroyOnLoad_perName.h"

#include <algorithm>

namespace kampus {

void DoNotDestroyOnLoad_perName::Awake() {
    auto& kept = list.of(engine());
    if (std::find(kept.begin(), kept.end(), gameObject().name) != kept.end()) gameObject().Destroy();
}

void DoNotDestroyOnLoad_perName::Start() {
    gameObject().DontDestroyOnLoad();
    list.of(engine()).push_back(gameObject().name);
}

}  // namespace kampus
