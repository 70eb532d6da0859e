// The lecturer's preview of a quiz: its questions as students see them, in server order, with no
// option chosen and none that can be switched. The authoring screen sets `detailQuisResponse`.
#pragma once

#include <vector>

#include "lms/KelasManager.h"
#include "platform/ui/Controls.h"
#include "protocol/Quiz.h"

namespace kampus {

class ReviewQuisManager : public Component {
public:
    GameObject* reviewquispanel = nullptr;
    GameObject* rootListsoal = nullptr;
    CardTemplate cardprefabsoal;  // the question card of the quiz screen
    std::vector<GameObject*> tempcardsoald;
    protocol::DetailQuisResponse detailQuisResponse;
    std::vector<ui::ToggleGroup*> toggleGroups;

    void StartReview();
    void FillQuis(const std::vector<protocol::SoalJawabanQuis>& soalJawabanQuis, bool review);
};

}  // namespace kampus
