// A picture or a flat colour. The picture is named by a texture key the media layer resolves
// (a file path, a downloaded picture, or a render target).
#pragma once

#include <string>

#include "platform/ui/Widget.h"

namespace kampus::ui {

class Image : public Widget {
public:
    Color color = Color::rgb(0xffffff);
    std::string texture;  // empty: flat colour
    bool preserveAspect = true;
    // Set when a button-like image is clicked (banners, picture boards).
    Event<> onClick;
};

// A picture that is a live texture (a video frame, a rendered PDF page).
class RawImage : public Image {};

}  // namespace kampus::ui
