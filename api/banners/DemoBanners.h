// Two online banners for the boards "1" and "2" of the demo world, with pictures drawn here: a wide
// one with a link and a tall one without. Made only while there are no banners at all.
#pragma once

#include <ostream>

#include "api/banners/BannerService.h"

namespace kampus::api {

void seedDemoBanners(BannerService& banners, std::ostream& out);

}  // namespace kampus::api
