// Announcements on the kampus-api command line: the operator publishes one (with a picture, checked
// and stored like an upload) and lists them. Exit code 0 done, 1 refused or failed.
#pragma once

#include <string>

#include "api/cli/Commands.h"
#include "api/files/Uploads.h"

namespace kampus::api {

struct InformasiToAdd {
    std::string text;
    std::string pictureFile;  // a file of this machine; empty: no picture
    std::string author;       // e-mail or user name of a lecturer; empty: the operator
};

// Prints the new announcement's id alone.
int runInfoAdd(const StoreLocation& where, const InformasiToAdd& informasi, const UploadLimits& limits);
// One line per announcement, newest first: id, date, picture path, text.
int runInfoList(const StoreLocation& where);

}  // namespace kampus::api
