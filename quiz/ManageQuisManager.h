// The lecturer's quiz authoring screen: the quiz's questions as cards, its minimum score and
// duration, adding, editing and deleting questions, the question's picture, and deleting the quiz.
// Every write reloads the list from the server; nothing is edited locally.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lms/KelasManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "protocol/Quiz.h"

namespace kampus {

class ManageQuisManager : public Component {
public:
    GameObject* manageModulPanel = nullptr;
    GameObject* ManageQuisPAnel = nullptr;
    std::string lastmodulID;
    std::string currentQuisID;
    protocol::DetailQuisResponse currentdetailQuisResponse;
    ui::Text* tjumlahquis = nullptr;
    // A card: [0] question text, [1] box of [0] edit, [1] delete, [2] picture and [3] remove-picture
    // buttons, each with its own CardIDHelper.
    CardTemplate cardsoalquisprefab;
    GameObject* cardsoalquisroot = nullptr;
    std::vector<GameObject*> tempcardsoalquis;
    std::string lastdeleteID;
    GameObject* editQuisPanel = nullptr;
    GameObject* editcreatesoalquisPanel = nullptr;  // kept for the layout; nothing uses it
    ui::InputField* tminimumskor = nullptr;
    ui::InputField* tdurasiquis = nullptr;
    ui::InputField* tsoal = nullptr;
    ui::InputField* tjawaban1 = nullptr;
    ui::InputField* tjawaban2 = nullptr;
    ui::InputField* tjawaban3 = nullptr;
    ui::InputField* tjawaban4 = nullptr;
    ui::InputField* tjawaban5 = nullptr;
    ui::Dropdown* dropjawaban = nullptr;
    GameObject* addbtn = nullptr;
    GameObject* updatebtn = nullptr;
    GameObject* addeditsoalquisPanel = nullptr;
    std::string selectedEditSoalQuisID;

    void OpenManageQuis(std::int32_t modulID, std::int32_t quisID);
    void RefreshManageQuis();
    // Reloads, then opens the form of question `arrayID` as the server now holds it.
    void RefreshManageQuisAndShowUpdateOnEdit(std::int32_t soalQuisID, std::int32_t arrayID);
    void ShowEditQuisPanel();
    void DoUpdateQuis();
    void ShowAddSoalQuis();
    void ShowEditSoalQuis(std::int32_t soalQuisID, std::int32_t arrayID);
    void DoTambahSoalQuis();
    void DoUpdateSoalQuis();
    void OpenRemoveSoalQuis(std::int32_t id);
    void DoRemoveSoalQuis();
    void OpenRemoveQuis();
    void DoRemoveQuis();
    void OpenRemoveGambarQuis(std::int32_t id);
    void DoRemoveGambarSoalQuis();
    void OpenUploadGambarQuis(std::int32_t id);
    void OnConfirmUploadGambarQuis();

    // The drop-down's value as the letter sent: 1 "b" .. 4 "e", anything else "a"; and back, which is
    // also a letter's option index (a 0 .. e 4; anything else 0).
    static std::string CorrectLetter(int dropValue);
    static int DropValueOf(const std::string& letter);

    // The stored user id every call names.
    std::string userId() const;
    // Where the requests go: the class screen's deployment, as the rest of it uses.
    std::string endpoint(const char* file) const;

private:
    // `reopen`: the list index whose form opens again once the list is built; -1 for none.
    void load(std::int32_t reopenID, std::int32_t reopen);
    void buildCards();
    // The six inputs and the correct letter, in the order both question writes send them.
    void appendQuestion(Form& form) const;

    // The list shows the answer to its newest request only.
    int listAsk_ = 0;
};

}  // namespace kampus
