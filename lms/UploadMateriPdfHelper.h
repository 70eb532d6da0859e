// The module PDF upload of the class screen: picks a PDF through the file dialog and posts it for the
// module being managed. Lives on the class screen's object, beside KelasManager.
#pragma once

#include <string>
#include <vector>

#include "lms/FilePickUpload.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class UploadMateriPdfHelper : public Component {
public:
    std::vector<std::string> extensions{"pdf"};
    std::string selectedFilePath;
    std::string modulID;

    // Picks one PDF and uploads it for module `modulID`.
    void OpenFileDialog(const std::string& modulID);

private:
    void upload();
    lms::FilePick pick_;
};

}  // namespace kampus
