// Announcements (Informasi) for everyone in the world: written by lecturers (on their web page) and
// by the operator (on the command line), read by any caller, newest first. A picture goes into the
// bucket through the same content-checked upload as every other file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/files/Uploads.h"
#include "api/store/Store.h"
#include "protocol/Informasi.h"

namespace kampus::api {

struct NewInformasi {
    std::string text;
    std::optional<std::string> picture;  // the picture file's bytes; none: no picture
    std::optional<User> author;          // none: the operator
};

class InformasiService {
public:
    InformasiService(Store& store, const Clock& clock, BucketUploads& uploads)
        : store_(store), clock_(clock), uploads_(uploads) {}

    // Only lecturers write announcements besides the operator.
    static bool mayWrite(const User& user) { return user.isLecturer(); }

    // Its id; nullopt with `refusal` for blank text or text that is not UTF-8 without NUL, an author
    // who may not write, or a picture the upload refuses. A refusal stores nothing.
    std::optional<std::int64_t> add(const NewInformasi& informasi, UploadRefusal& refusal);

    std::vector<protocol::Informasi> all();
    // The `count` newest.
    std::vector<protocol::Informasi> latest(std::size_t count);

private:
    std::vector<protocol::Informasi> list(const std::optional<std::size_t>& count);

    Store& store_;
    const Clock& clock_;
    BucketUploads& uploads_;
};

}  // namespace kampus::api
