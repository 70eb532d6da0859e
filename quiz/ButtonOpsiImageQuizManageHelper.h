// One picture button of an option in the question form: add or change the option's picture, remove
// it, or view it. Pictures attach only to a question that exists, so adding shows none of them; an
// option that is a picture hides its text input, whose marker text is still sent on saving.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/ui/InputField.h"
#include "protocol/Quiz.h"

namespace kampus {

class ManageQuisManager;

enum class TypeButon { ADDEDIT = 0, DELETE = 1, LIHAT = 2 };

class ButtonOpsiImageQuizManageHelper : public Component {
public:
    std::string opsi;  // "a" to "e"
    TypeButon typeButon = TypeButon::ADDEDIT;
    ManageQuisManager* manageQuis = nullptr;
    std::string gambarurl;  // the option's picture path; empty: the option is text
    ui::InputField* selectedEditText = nullptr;
    std::int32_t indexTemp = 0;

    // `soalJawabanQuis`: the question edited, or null when adding.
    void Init(std::int32_t indextemps, const protocol::SoalJawabanQuis* soalJawabanQuis, bool addmode);
    void AddEditGambar() { OpenUploadGambarQuis(); }
    void DeleteGambar() { OpenRemoveGambarOpsiQuis(); }
    void LihatGambar();
    void OpenUploadGambarQuis();
    void OnConfirmUploadGambarQuis();
    void OpenRemoveGambarOpsiQuis();
    void DoRemoveGambarSoalQuis();
    // After a picture changed: the form shows the question as the server now holds it.
    void OnDoneUploadGambar(const std::string& filename);
};

}  // namespace kampus
