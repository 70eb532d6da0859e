// Two announcements to try the client's announcement panel with, one with a picture made here.
// Made only while there are no announcements at all, so running it again adds nothing.
#pragma once

#include <ostream>

#include "api/informasi/InformasiService.h"

namespace kampus::api {

void seedDemoAnnouncements(InformasiService& informasi, std::ostream& out);

}  // namespace kampus::api
