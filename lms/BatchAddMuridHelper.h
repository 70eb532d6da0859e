// Enrolling students in bulk: the user names of a CSV file's second column, read on the device and
// sent as one list. Lives on the class screen's object, beside KelasManager.
#pragma once

#include <string>
#include <vector>

#include "lms/FilePickUpload.h"
#include "platform/engine/GameObject.h"

namespace kampus {

class BatchAddMuridHelper : public Component {
public:
    std::vector<std::string> extensions{"csv"};
    std::string selectedFilePath;
    std::vector<std::string> usernames;

    // The bulk add button: picks the CSV file (OpenFile) and, once picked, sends its names (OnGetPath).
    void BatchAdd() { OpenFile(); }
    void OpenFile();
    void OnGetPath();

    // Every name followed by "#": ani, budi give "ani#budi#"; no names give the empty text.
    static std::string UsernameList(const std::vector<std::string>& names);

private:
    lms::FilePick pick_;
};

}  // namespace kampus
