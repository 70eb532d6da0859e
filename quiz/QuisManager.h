// The quiz screen: takes an attempt (every question at once, in the attempt's seeded order, with a
// countdown from the server's times, a save every 5 s and the final submission) and shows a finished
// attempt read-only with its verdicts. It lives on the class screen's object and reads the quiz id
// and the fetched attempts from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lms/KelasManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Text.h"
#include "protocol/Quiz.h"

namespace kampus {

class QuisManager : public Component {
public:
    using ListSoalQuisResponse = protocol::ListSoalQuisResponse;
    using SendJawabanResponse = protocol::SendJawabanResponse;
    using SoalJawabanQuis = protocol::SoalJawabanQuis;

    GameObject* quispanel = nullptr;
    GameObject* rootListsoal = nullptr;
    CardTemplate cardprefabsoal;  // a card carrying a SoalOptionHelper
    std::vector<GameObject*> tempcardsoald;
    ListSoalQuisResponse listSoalQuisResponse;
    ui::Text* tjudulquis = nullptr;
    ui::Text* tdurasiquis = nullptr;
    std::vector<ui::ToggleGroup*> toggleGroups;
    SendJawabanResponse temprespons;
    GameObject* donepanel = nullptr;
    ui::Text* skor = nullptr;
    ui::Text* minimumskor = nullptr;
    ui::Text* messagetext = nullptr;
    GameObject* btnselesai = nullptr;
    GameObject* btnkembali = nullptr;
    ui::Color benarColor = ui::Color::rgb(0x2f8f5b);
    ui::Color salahColor = ui::Color::rgb(0xb83b3b);
    std::int32_t currentSeed = 0;
    double timeLeft = 0;  // seconds
    std::vector<GameObject*> originalOrder;
    // Shown on the quiz panel when the final submission could not be sent: it sends it again.
    GameObject* btnkirimulang = nullptr;

    void StartAttempt(const ListSoalQuisResponse& response, const std::string& modulname);
    void SendJawaban();
    void ReviewQuis(std::int32_t arrayID);
    void FillBenarSalah(const std::vector<char>& lastjawabanbenarsalah);
    void FillQuis(const std::vector<SoalJawabanQuis>& soalJawabanQuis, bool review, const std::string& reviewjawaban,
                  const std::string& isbenar);
    void Filljawaban(const std::vector<char>& lastjawaban);
    std::string GetJawabanString();
    void InitTimer();
    void DoStartShufle();
    void ShuffleAndReorder();
    void ReshuffleToOriginal();

private:
    Routine timerTiming();
    Routine updatejawabanTimer();
    void SendJawabanTimer();
    void showTimeLeft();
    void sendFailed();
    void refused(const std::string& message);
    KelasManager* kelas() const { return gameObject().GetComponent<KelasManager>(); }
    std::string userId() const;
    std::string quizId() const;
    std::string endpoint(const char* file) const;

    bool sending_ = false;  // a final submission is on its way: a second press sends nothing more
};

}  // namespace kampus
