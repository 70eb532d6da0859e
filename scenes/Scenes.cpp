#include "scenes/SceneBuilders.h"

#include "platform/engine/SceneManager.h"

namespace kampus::scenes {

void registerAll() {
    SceneRegistry::add("Menu Utama", BuildMenuUtama);
    SceneRegistry::add("LoaderScene", BuildLoaderScene);
    SceneRegistry::add("CharacterCustomisations2", BuildCharacterCustomisations2);
    SceneRegistry::add("Buanamain", BuildBuanamain);
    SceneRegistry::setBuildList({"Menu Utama", "LoaderScene", "CharacterCustomisations2", "Buanamain"});
}

}  // namespace kampus::scenes
