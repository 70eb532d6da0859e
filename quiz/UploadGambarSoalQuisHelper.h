// The question picture upload of the authoring screen: picks a picture through the file dialog and
// posts it for the question, then reloads the question list. Lives on the authoring screen's object.
#pragma once

#include <string>
#include <vector>

#include "lms/FilePickUpload.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class UploadGambarSoalQuisHelper : public Component {
public:
    std::vector<std::string> extensions{"jpg", "jpeg", "png"};
    std::string selectedFilePath;
    std::string soalquisID;

    void OpenFileDialog(const std::string& soalquisID);

private:
    void upload();
    lms::FilePick pick_;
};

}  // namespace kampus
