/*
 * Keeps pictures by key in memory and gives each a GL texture the first time one is asked for.
 * Pictures are registered by callers or loaded from a file on first lookup through entry(). Only
 * glTexture(), applySampling() and releaseGpu() call GL; the other methods just change entries,
 * and textures they drop wait in retired_ until one of the GL methods deletes them.
 */
#include "platform/render/TextureCache.h"

#include "platform/log/Log.h"
#include "platform/render/Gl.h"

#include <SDL_video.h>

#include <algorithm>

namespace kampus::render {

void TextureCache::registerImage(const std::string& key, std::vector<std::uint8_t> rgba, int width, int height) {
    // Four bytes per pixel exactly: 64 x 32 needs 8192. A rejected picture leaves an earlier one
    // under the key in place.
    if (width <= 0 || height <= 0 || rgba.size() != std::size_t(width) * std::size_t(height) * 4) {
        Log::Warn("texture " + key + ": picture size does not match its bytes");
        return;
    }
    Entry& e = entries_[key];
    // The old texture is dropped so that the next glTexture() uploads the new pixels; the key's
    // sampling is kept.
    retire(e);
    e.image.width = width;
    e.image.height = height;
    e.image.rgba = std::move(rgba);
    // Otherwise the key would count as missing again once unregistered, and its file would not be
    // tried.
    unreadable_.erase(key);
}

bool TextureCache::registerEncoded(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    auto image = decodeImage(bytes);
    if (!image) {
        Log::Warn("texture " + key + ": the picture cannot be decoded");
        return false;
    }
    registerImage(key, std::move(image->rgba), image->width, image->height);
    return true;
}

void TextureCache::unregister(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    retire(it->second);
    entries_.erase(it);
}

// Queues the texture name instead of deleting it, so registering and unregistering make no GL
// calls.
void TextureCache::retire(Entry& e) {
    if (e.texture) retired_.push_back(e.texture);
    e.texture = 0;
    e.uploaded = false;
}

// Only stores the wish; glTexture() compares it with what was last applied. Returns false when the
// key has no picture.
bool TextureCache::setSampling(const std::string& key, TextureSampling sampling) {
    Entry* e = entry(key);
    if (!e) return false;
    e->sampling = sampling;
    return true;
}

TextureSampling TextureCache::sampling(const std::string& key) {
    Entry* e = entry(key);
    return e ? e->sampling : TextureSampling{};
}

// Registered pictures win over files. A name that fails to load is remembered, so it is warned
// about once and the disk is not searched at every lookup.
TextureCache::Entry* TextureCache::entry(const std::string& key) {
    if (key.empty()) return nullptr;
    if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
    if (unreadable_.count(key)) return nullptr;
    auto image = loadImageFile(key);
    if (!image) {
        Log::Warn("texture " + key + ": no picture under this name");
        unreadable_.insert(key);
        return nullptr;
    }
    Entry& e = entries_[key];
    e.image = std::move(*image);
    return &e;
}

const PixelImage* TextureCache::find(const std::string& key) {
    Entry* e = entry(key);
    return e ? &e->image : nullptr;
}

// Needs a current GL context and returns 0 for a key without a picture. An upload or a sampling
// change leaves GL_TEXTURE_2D unbound, so bind the result after the call.
unsigned TextureCache::glTexture(const std::string& key) {
    if (!retired_.empty()) {
        glDeleteTextures(GLsizei(retired_.size()), retired_.data());
        retired_.clear();
    }
    Entry* e = entry(key);
    if (!e) return 0;
    if (e->uploaded) {
        if (e->sampling != e->uploadedSampling) applySampling(*e);
        return e->texture;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, e->image.width, e->image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 e->image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    e->texture = texture;
    e->uploaded = true;
    // Has to follow the upload, because mipmaps are generated from the pixels of level 0.
    applySampling(*e);
    return texture;
}

void TextureCache::applySampling(Entry& e) {
    const TextureSampling& s = e.sampling;
    glBindTexture(GL_TEXTURE_2D, e.texture);
    const bool mipmapped = s.filter == TextureSampling::Filter::Trilinear;
    if (mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint magnify = s.filter == TextureSampling::Filter::Point ? GL_NEAREST : GL_LINEAR;
    // Mipmaps apply only when shrinking, so Trilinear still magnifies with plain GL_LINEAR.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmapped ? GL_LINEAR_MIPMAP_LINEAR : magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    // Clamped edges by default: a picture drawn into a box must not bleed its opposite edge in.
    const GLint wrap = s.wrap == TextureSampling::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Anisotropic filtering is an extension before GL 4.6; without it the level is ignored.
    static const bool anisotropy = SDL_GL_ExtensionSupported("GL_EXT_texture_filter_anisotropic");
    if (anisotropy) {
        const float level = float(std::clamp(s.anisotropicLevel, 1, 16));
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    e.uploadedSampling = s;
}

// The pixels stay in memory, so a later glTexture() uploads them again.
void TextureCache::releaseGpu() {
    for (auto& [key, e] : entries_) retire(e);
    if (!retired_.empty()) glDeleteTextures(GLsizei(retired_.size()), retired_.data());
    retired_.clear();
}

}  // namespace kampus::render
