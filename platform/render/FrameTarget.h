// The off-screen picture every frame is drawn into (multisampled, so edges are smooth) before it is
// copied to the window. Its pixels stay readable after the window has been presented, whatever
// covers the window, which is what screenshots and the screenshot tests read. A driver with fewer
// samples gets its most; one that refuses a multisampled frame gets a single-sampled one.
#pragma once

#include "platform/render/Gl.h"
#include "platform/render/PixelImage.h"

namespace kampus::render {

class FrameTarget {
public:
    // `wantedSamples` per pixel (0 or 1: no multisampling).
    explicit FrameTarget(int wantedSamples = 4) : wanted_(wantedSamples) {}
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
    // Samples per pixel of the frame being drawn (0: single-sampled).
    int samples() const { return samples_; }

private:
    // Frees the GL objects; the size stays for the next build.
    void release();
    // Makes the buffers with `samples` per pixel; whether the driver accepts them.
    bool build(int samples);

    GLuint drawFramebuffer_ = 0, drawColor_ = 0, depth_ = 0;  // multisampled, drawn into
    GLuint framebuffer_ = 0, color_ = 0;                      // single-sampled, read and presented
    int wanted_ = 4, samples_ = 0;
    int width_ = 0, height_ = 0;
    bool complete_ = false;
};

}  // namespace kampus::render
