/*
 * Ties scene names to the functions that build them, then gives the registry an ordered list of
 * names in which "Menu Utama" comes first.
 */
#include "scenes/SceneBuilders.h"

#include "platform/engine/SceneManager.h"

namespace kampus::scenes {

void registerAll() {
    SceneRegistry::add("Menu Utama", BuildMenuUtama);
    SceneRegistry::add("LoaderScene", BuildLoaderScene);
    SceneRegistry::add("CharacterCustomisations2", BuildCharacterCustomisations2);
    SceneRegistry::add("Buanamain", BuildBuanamain);
    SceneRegistry::add("Loby", BuildLoby);
    SceneRegistry::add("Dalam Gedung", BuildDalamGedung);
    SceneRegistry::add("TamblinStudio", BuildTamblinStudio);
    SceneRegistry::add("RuangKelas", BuildRuangKelas);
    SceneRegistry::add("MiniGame1", BuildMiniGame1);
    SceneRegistry::add(kServerFirstScene, BuildServerStart);
    // Spell these names exactly as in the add calls above; the server's scene uses the same
    // constant in both places.
    SceneRegistry::setBuildList({"Menu Utama", "LoaderScene", "CharacterCustomisations2", "Buanamain", "Loby",
                                 "Dalam Gedung", "TamblinStudio", "MiniGame1", kServerFirstScene});
}

}  // namespace kampus::scenes
