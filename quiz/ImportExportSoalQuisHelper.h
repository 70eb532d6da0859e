// Copying questions between quizzes through a file: the export writes the questions the authoring
// screen loaded last as one compact JSON envelope; the import sends a chosen file unchanged to the
// server, which checks it and adds its questions to the quiz that was open when the dialog opened.
// Lives on the authoring screen's object.
#pragma once

#include <string>

#include "lms/FilePickUpload.h"
#include "platform/engine/GameObject.h"
#include "protocol/Quiz.h"

namespace kampus {

class ImportExportSoalQuisHelper : public Component {
public:
    // The export envelope: only its questions change, the rest stays empty and 0.
    protocol::ListSoalQuisResponse ListSoalQuisResponse;
    std::string quisId;  // the quiz an import goes to
    std::string selectedFilePath;

    void OpenExportSoalJawaban();
    // The save dialog's answer: writes the envelope to `path`, replacing any file there.
    void onSaveFileComplete(bool selected, const std::string& path);
    void OpenImportSoalJawaban();
    void UploadExporSoalJawabanQuis();

private:
    void importAnswered(const std::string& body);
    lms::FilePick pick_;
};

}  // namespace kampus
