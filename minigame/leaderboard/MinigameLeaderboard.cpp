/*
 * Opening the board runs a chain: GetLeaderboard resets the own-score row and starts
 * FetchTopScores, whose answer goes to ShowTopScores, which fills the rows and then asks for the
 * player's own score. Each step starts from the answer to the one before, so nothing blocks the
 * frame. The small helpers at the top accept null and pass it on, so a board with missing children
 * loses only those texts.
 */
#include "minigame/leaderboard/MinigameLeaderboard.h"

#include "core/AuthManager.h"
#include "core/DomainSetting.h"
#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/record/Record.h"
#include "platform/ui/Text.h"

namespace kampus {
namespace {

// The first `count` characters of UTF-8 text; a character's continuation bytes stay with it.
std::string firstCharacters(const std::string& text, std::size_t count) {
    // Counts lead bytes and stops at the one that would begin character count + 1. For "éa" and a
    // count of 1, the two bytes of "é" are passed, the loop breaks at "a" with at = 2, and "é" is
    // returned. Shorter text comes back whole.
    std::size_t at = 0, seen = 0;
    for (; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xc0) == 0x80) continue;
        if (seen++ == count) break;
    }
    return text.substr(0, at);
}

// The text an object of the board holds, on itself or below it.
ui::Text* textOf(GameObject* object) {
    if (!object) return nullptr;
    // The object's own text wins over one further down.
    if (auto* text = object->GetComponent<ui::Text>()) return text;
    return object->GetComponentInChildren<ui::Text>(true);
}

GameObject* childOf(GameObject* object, std::size_t index) {
    return object && index < object->childCount() ? &object->child(index) : nullptr;
}

void setText(ui::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}

ui::Text* ownRowLabel(GameObject* ownHiscore) {
    GameObject* parent = ownHiscore ? ownHiscore->parent() : nullptr;
    // Both parents are checked because the label sits two levels up, and either may be missing.
    return parent && parent->parent() ? parent->parent()->GetComponent<ui::Text>() : nullptr;
}

}  // namespace

void MinigameLeaderboard::Awake() {
    // An address already set, for example by the scene, is kept.
    if (leaderboardUrl.empty()) {
        leaderboardUrl = defaultApiBase(HostRoots::fromSettings()) + protocol::kGetLeaderboardUrl;
    }
}

void MinigameLeaderboard::GetLeaderboard() {
    // Clears the label and hides the row first, so a score from an earlier opening does not show
    // while the new request runs.
    setText(ownRowLabel(ownHiscore), "");
    SetShown(ownHiscore, false);
    if (GameManager* game = GameManager::_instace.of(engine())) game->DisableLikeGalery();
    SetShown(rangkingCanvas, true);
    StartRoutine(FetchTopScores());
}

void MinigameLeaderboard::CloseLeaderboard() {
    if (GameManager* game = GameManager::_instace.of(engine())) game->EnableControll();
    SetShown(rangkingCanvas, false);
}

Routine MinigameLeaderboard::FetchTopScores() {
    SetShown(leaderboardpanel, false);
    SetShown(loadingText, true);
    // No token: the board is the same for everyone.
    Http::GetText(leaderboardUrl)
        .Then(
            *this, [this](const std::string& body) { ShowTopScores(body); },
            [this](const HttpError& e) {
                SetShown(loadingText, false);
                Log::Info("Gagal menghubungi server: " + e.message);
            });
    // The routine ends as soon as the request is handed over; the two callbacks do the rest.
    co_return;
}

void MinigameLeaderboard::ShowTopScores(const std::string& body) {
    const auto list = record::decode<protocol::ScoreListResponse>(body);
    // A body that does not decode is handled like a refusal: the loading text goes away and the
    // panel stays hidden, as FetchTopScores left it.
    if (!list || list->result != protocol::kSuccess) {
        SetShown(loadingText, false);
        Log::Info("Gagal mengambil data 10 besar.");
        return;
    }
    SetShown(leaderboardpanel, true);
    SetShown(loadingText, false);
    // All rows are hidden first, so a shorter list leaves no old rows: with 3 entries and 10 rows,
    // rows 4 to 10 stay hidden.
    for (GameObject* row : prefabLeaderboard) SetShown(row, false);
    std::size_t filled = 0;
    for (; filled < list->data.size() && filled < prefabLeaderboard.size(); ++filled) {
        GameObject* row = prefabLeaderboard[filled];
        const protocol::ScoreData& entry = list->data[filled];
        SetShown(row, true);
        setText(textOf(childOf(row, 0)), std::to_string(filled + 1));
        GameObject* details = childOf(row, 1);
        setText(textOf(childOf(details, 0)), firstCharacters(entry.username, kNameLength));
        setText(textOf(childOf(details, 1)), std::to_string(entry.score));
    }
    // An empty board skips the request for the player's own score.
    if (filled > 0) GetOwnHiScore();
}

void MinigameLeaderboard::GetOwnHiScore() {
    AuthManager* auth = AuthManager::instance.of(engine());
    if (!auth) return;
    currentRequest = {auth->domainSetting.ApiBase + auth->domainSetting.GetHiScoreUrl,
                      {{"login_token", engine().prefs().GetString("token")}}};
    Api::Post<protocol::HiScoreResponse>(currentRequest.uri, currentRequest.form)
        .Then(
            *this,
            [this](const protocol::HiScoreResponse& answer) {
                if (answer.result != protocol::kSucces) return;
                // Looked up again because the answer arrives later, when the manager seen at the
                // time of sending may be gone.
                AuthManager* session = AuthManager::instance.of(engine());
                SetShown(ownHiscore, true);
                setText(textOf(childOf(ownHiscore, 0)), session ? session->username : "");
                setText(textOf(childOf(ownHiscore, 1)), answer.score);
                setText(ownRowLabel(ownHiscore), "Your Score");
            },
            [](const HttpError& e) { Log::Info("Error" + e.message); });
}

}  // namespace kampus
