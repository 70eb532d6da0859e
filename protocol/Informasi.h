// Announcements (Informasi): short texts with a date and a picture, written by administrators and
// lecturers, read by everyone in the world.
#pragma once

#include <string>
#include <vector>

#include "platform/record/Record.h"

namespace kampus::protocol {

inline constexpr const char* kGetAllInformasiUrl = "getallinformasi.php";            // form: user_id
inline constexpr const char* kGetAllInformasiLimitUrl = "getallinformasilimit.php";  // form: user_id

// `linkfoto` is relative to the bucket base address (empty: no picture); `datetimeadded` is shown as
// sent ("YYYY-MM-DD HH:MM:SS").
struct Informasi {
    std::string id, text, linkfoto, datetimeadded;
};
KAMPUS_RECORD(Informasi, id, text, linkfoto, datetimeadded)

// Newest first.
struct InformasiListResponse {
    std::string result;
    std::vector<Informasi> data;
};
KAMPUS_RECORD(InformasiListResponse, result, data)

}  // namespace kampus::protocol
