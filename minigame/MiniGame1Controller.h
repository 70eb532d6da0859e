// One timed collecting round of the mini-game scene: the start countdown, the round countdown, the
// coins and diamonds placed at random spots, the score, and at the end the best score and the
// score's upload with its check values.
#pragma once

#include <random>
#include <string>

#include "core/ApiRequest.h"
#include "core/DomainSetting.h"
#include "minigame/MiniGameScoreRules.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "protocol/MiniGame.h"

namespace kampus {

class MiniGame1GameManager;

class MiniGame1Controller : public Component {
public:
    bool isend = false;
    bool ispause = false;
    int timerCountdown = protocol::kRoundSeconds;
    int timerStart = protocol::kStartCountdownFrom;
    int timerCountdownGame = 0;
    // Its children are the spots: spot → collectible → coin model (first), diamond model (second),
    // each model with a trigger tagged "Coin" or "Diamond".
    GameObject* coinTransformChild = nullptr;
    int timerCountdownGamex2 = 0;  // kept for the scene data; nothing reads it
    int score = 0;
    int x2 = 0;
    int hiscore = 0;
    int tx2 = 0;
    int tx1 = 0;
    GameObject* starttingPanel = nullptr;
    GameObject* endPanel = nullptr;
    GameObject* notLoginPanel = nullptr;
    ui::Text* textcurent = nullptr;
    ui::Text* textbest = nullptr;
    ui::Text* texterror = nullptr;
    ui::Text* textStarttingCountdown = nullptr;
    ui::Text* textcountdown = nullptr;
    ui::Text* textScore = nullptr;
    GameObject* spinnerUploading = nullptr;
    ui::Button* btnretry = nullptr;
    ui::Button* btnplayagain = nullptr;
    ui::Button* btnexit = nullptr;
    ApiRequest currentRequest;
    Event<int> onscoreResult;  // offered to listeners; the round never raises it

    DomainSetting domainSetting = DomainSetting::fromSettings();
    protocol::ScoreRules scoreRules = MiniGameScoreRules();

    static constexpr const char* kTimePrefix = "Waktu Tersisa <br>";
    static constexpr const char* kCurrentPrefix = "Skor Kamu : ";
    static constexpr const char* kNewBest = "Skor Terbaik Baru !";
    static constexpr const char* kBestPrefix = "Skor Terbaik Kamu : ";
    static constexpr const char* kSending = "Mengirim Skor..";
    static constexpr const char* kSendFailed = "Gagal Mengirim Skor,Tolong Coba lagi!";

    void OnGotCoin();
    void OnGotDiamond();
    void AcakPosisi();
    void Enable50();
    Routine ContdownStartTheGame();
    Routine StartCountdown();
    static std::string KonversiKeMenitDetik(int detik);
    void GetLastHiScore();
    void TrySetHiScore();
    std::string XOREncrypt(const std::string& text) const;

protected:
    void Start() override;

private:
    MiniGame1GameManager* game() const;
    void addPoints(int points);
    void endRound();
    void showBest();
    void showUploadFailed();

    std::mt19937 random_{std::random_device{}()};
};

}  // namespace kampus
