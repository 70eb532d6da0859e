// A module's PDF material, uploaded by the lecturer of the module's class: the file goes into the
// bucket under a new name, the module points at it, and the file it replaces goes only once nothing
// points at that one any more.
#pragma once

#include <optional>
#include <string_view>

#include "api/accounts/User.h"
#include "api/files/Uploads.h"
#include "api/learning/LearningService.h"

namespace kampus::api {

class MaterialUpload {
public:
    MaterialUpload(Store& store, LearningService& learning, BucketUploads& uploads)
        : store_(store), learning_(learning), uploads_(uploads) {}

    // Sets the PDF of module `moduleId` (the form's text); nullopt once stored, else why not. A
    // refused upload leaves the module and every file as they were.
    std::optional<UploadRefusal> setModulePdf(const User& user, std::string_view moduleId, std::string_view pdf);

private:
    Store& store_;
    LearningService& learning_;
    BucketUploads& uploads_;
};

}  // namespace kampus::api
