// The off-screen picture every frame is drawn into (multisampled, so edges are smooth) before it is
// copied to the window. Its pixels stay readable after the window has been presented, whatever
// covers the window, which is what screenshots and the screenshot tests read.
#pragma once

#include "platform/render/Gl.h"
#include "platform/render/PixelImage.h"

namespace kampus::render {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the target w x h (re-made when the size changes) and binds it for drawing; false when
    // the driver refuses the framebuffer (drawing then goes straight to the window).
    bool bind(int w, int h);
    // Resolves the drawn picture and copies it to the window's back buffer.
    void presentToWindow();
    // The last presented picture, top row first.
    PixelImage read() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();

    GLuint drawFramebuffer_ = 0, drawColor_ = 0, depth_ = 0;  // multisampled, drawn into
    GLuint framebuffer_ = 0, color_ = 0;                      // single-sampled, read and presented
    int width_ = 0, height_ = 0;
    bool complete_ = false;
};

}  // namespace kampus::render
