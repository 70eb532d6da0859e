// The mini-game's board in the world: opening it takes the player's controls and fetches the top
// scores, then the player's own best; closing gives the controls back.
#pragma once

#include <string>
#include <vector>

#include "core/ApiRequest.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "protocol/MiniGame.h"

namespace kampus {

class MinigameLeaderboard : public Component {
public:
    GameObject* rangkingCanvas = nullptr;
    // Its first child holds the name text, its second the score text; the text two levels above it
    // is the row's label.
    GameObject* ownHiscore = nullptr;
    GameObject* loadingText = nullptr;
    GameObject* leaderboardpanel = nullptr;
    // Top row first. Each row: a rank text under its first child; a name and a score text under its
    // second. Entries beyond the last row are not shown.
    std::vector<GameObject*> prefabLeaderboard;
    ApiRequest currentRequest;
    // The top scores' address: the built-in API base's, whatever API base the deployment set.
    std::string leaderboardUrl;

    static constexpr std::size_t kNameLength = 15;  // characters of a name the board shows

    void GetLeaderboard();
    void CloseLeaderboard();
    void GetOwnHiScore();
    Routine FetchTopScores();

protected:
    void Awake() override;

private:
    void ShowTopScores(const std::string& body);
};

}  // namespace kampus
