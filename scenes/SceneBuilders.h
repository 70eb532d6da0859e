// One builder per scene name; Scenes.cpp registers them in build order ("Menu Utama" is index 0).
#pragma once

namespace kampus {
class Engine;
}

namespace kampus::scenes {

// Registers every scene of the program and the build list.
void registerAll();

// The scene a -batchmode server starts in; it picks the scene named after "-scene".
inline constexpr const char* kServerFirstScene = "ServerStart";

// The session service with its loading indicator, kept for the whole run. "Menu Utama" makes it;
// a window started in another scene (kampus --start-scene) makes it first, so the stored login counts.
void BuildSessionService(Engine& engine);

void BuildMenuUtama(Engine& engine);                 // "Menu Utama"
void BuildLoaderScene(Engine& engine);               // "LoaderScene"
void BuildCharacterCustomisations2(Engine& engine);  // "CharacterCustomisations2"
void BuildBuanamain(Engine& engine);                 // "Buanamain"
void BuildServerStart(Engine& engine);               // "ServerStart"
void BuildLoby(Engine& engine);                      // "Loby"
void BuildDalamGedung(Engine& engine);               // "Dalam Gedung"
void BuildTamblinStudio(Engine& engine);             // "TamblinStudio"
void BuildRuangKelas(Engine& engine);                // "RuangKelas"
void BuildMiniGame1(Engine& engine);                 // "MiniGame1"

}  // namespace kampus::scenes
