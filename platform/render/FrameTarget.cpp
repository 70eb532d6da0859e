/*
 * Draws a frame into one framebuffer, resolves it into a second, single-sampled one and copies
 * that to the window. The calls go in the order bind(), drawing, presentToWindow(), read(), since
 * reading takes the resolved picture. When the driver refuses the buffers, complete_ stays false
 * and drawing and reading use framebuffer 0, the window. The GL context must be current for all of
 * it, the destructor included.
 */
#include "platform/render/FrameTarget.h"

#include <algorithm>
#include <cstring>

#include "platform/log/Log.h"

namespace kampus::render {

FrameTarget::~FrameTarget() { release(); }

void FrameTarget::release() {
    for (GLuint* fb : {&drawFramebuffer_, &framebuffer_})
        if (*fb) glDeleteFramebuffers(1, fb);
    for (GLuint* rb : {&drawColor_, &depth_, &color_})
        if (*rb) glDeleteRenderbuffers(1, rb);
    // Zeroed names make a second release() do nothing, and a zero framebuffer_ tells bind() to
    // build again.
    drawFramebuffer_ = drawColor_ = depth_ = framebuffer_ = color_ = 0;
    samples_ = 0;
    complete_ = false;
}

namespace {

GLuint makeRenderbuffer(GLenum format, int samples, int w, int h) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, w, h);
    else glRenderbufferStorage(GL_RENDERBUFFER, format, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return rb;
}

}  // namespace

bool FrameTarget::build(int samples) {
    // Recorded even if the build fails: bind() reads it to see whether a single-sampled retry is
    // worthwhile.
    samples_ = samples;
    drawColor_ = makeRenderbuffer(GL_RGBA8, samples, width_, height_);
    // Depth takes the same sample count as colour; a framebuffer with mixed counts is incomplete.
    depth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, samples, width_, height_);
    color_ = makeRenderbuffer(GL_RGBA8, 0, width_, height_);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The status is that of the framebuffer bound now, so it is read before the second one is
    // bound.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A refused storage request leaves an error behind; it must not reach the next check.
    while (glGetError() != GL_NO_ERROR) {
    }
    return complete;
}

bool FrameTarget::bind(int w, int h) {
    if (w <= 0 || h <= 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    // After a refused build framebuffer_ is still set, so the same size is not tried, nor the
    // error logged, on every frame.
    if (w != width_ || h != height_ || !framebuffer_) {
        release();
        width_ = w;
        height_ = h;
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // With 4 wanted and a maximum of 2 this gives 2; a result of 1 is built as 0, plain
        // storage.
        const int samples = std::min(wanted_, int(maxSamples));
        complete_ = build(samples > 1 ? samples : 0);
        if (!complete_ && samples_ > 0) {
            Log::Warn("the multisampled frame is not supported; edges are drawn without smoothing");
            // Frees the refused buffers before build() overwrites their names.
            release();
            complete_ = build(0);
        }
        if (!complete_) Log::Error("the off-screen frame is not supported; drawing to the window directly");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, complete_ ? drawFramebuffer_ : 0);
    return complete_;
}

void FrameTarget::presentToWindow() {
    // Without the target the picture was drawn into the window already.
    if (!complete_) return;
    auto copy = [&](GLuint from, GLuint to) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    copy(drawFramebuffer_, framebuffer_);  // resolves the samples
    copy(framebuffer_, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

PixelImage FrameTarget::read() const {
    PixelImage image;
    // Before the first successful sizing there is no picture, and the image returned is empty.
    if (width_ <= 0 || height_ <= 0) return image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(std::size_t(width_) * std::size_t(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, complete_ ? framebuffer_ : 0);
    if (!complete_) glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom; pictures start at the top.
    const std::size_t stride = std::size_t(width_) * 4;
    std::vector<std::uint8_t> row(stride);
    // Swaps rows from both ends; with 5 rows, 0 and 4 then 1 and 3, and the middle one stays.
    for (int y = 0; y < height_ / 2; ++y) {
        std::uint8_t* a = &image.rgba[std::size_t(y) * stride];
        std::uint8_t* b = &image.rgba[std::size_t(height_ - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
    // The window's alpha is not meaningful; a screenshot is opaque.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace kampus::render
