// The option picture upload of the question form: picks a picture for one letter of the question
// edited and posts it; the server's refusal reaches the lecturer with its reason, a success rebuilds
// the form from the server. Lives on the authoring screen's object.
#pragma once

#include <string>
#include <vector>

#include "lms/FilePickUpload.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class ButtonOpsiImageQuizManageHelper;

class UploadGambarOpsiQuisHelper : public Component {
public:
    std::vector<std::string> extensions{"jpg", "jpeg", "png"};
    std::string selectedFilePath;
    std::string soalquisID;
    std::string selectedOpsi;
    ButtonOpsiImageQuizManageHelper* buttonOpsi = nullptr;

    void OpenFileDialog(const std::string& soalquisID, const std::string& opsi,
                        ButtonOpsiImageQuizManageHelper* buttonOpsi);

private:
    void upload();
    void refused(const std::string& message);
    lms::FilePick pick_;
};

}  // namespace kampus
