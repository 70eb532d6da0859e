// The pictures that meshes and image widgets name by a texture key: pictures registered under a key
// by code (downloads, rendered pages, video frames), or else a picture file at the path the key names.
// One per engine (engine.service<TextureCache>()); pictures are kept in memory and uploaded to the GPU
// by the window on first use, so registering works without a window.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/PixelImage.h"

namespace kampus::render {

// How a texture is sampled: kept with its picture and applied by the window when it uploads it. The
// default (clamped, trilinear, no anisotropy) suits pictures drawn smaller than their size.
struct TextureSampling {
    enum class Wrap { Clamp, Repeat };
    enum class Filter { Point, Bilinear, Trilinear };
    Wrap wrap = Wrap::Clamp;
    Filter filter = Filter::Trilinear;
    int anisotropicLevel = 0;  // 0 and 1: off; up to 16 where the GPU offers it

    bool operator==(const TextureSampling&) const = default;
};

class TextureCache : public EngineService {
public:
    explicit TextureCache(Engine&) {}
    // GPU textures are freed by the window (releaseGpu) while its context is current, never here.
    ~TextureCache() override = default;

    // Registers (or replaces) the picture of `key` from RGBA rows, top row first. A size that does not
    // match the bytes is refused with a log line.
    void registerImage(const std::string& key, std::vector<std::uint8_t> rgba, int width, int height);
    // Registers a PNG/JPEG/… picture; false (nothing registered) when the bytes do not decode.
    bool registerEncoded(const std::string& key, const std::vector<std::uint8_t>& bytes);
    void unregister(const std::string& key);
    // Sets how the key's picture is sampled (re-registering the key keeps it); false when the key
    // names no picture.
    bool setSampling(const std::string& key, TextureSampling sampling);
    // The sampling of a key's picture; the default when the key names none.
    TextureSampling sampling(const std::string& key);

    // The picture of a key: the registered one, else the picture file at that path (read once; a
    // missing or broken file is logged once and gives null).
    const PixelImage* find(const std::string& key);

    // --- window side: call only while the window's GL context is current ---
    // The GL texture of a key, uploaded on first use and again after the key is re-registered; 0 when
    // the key names no picture.
    unsigned glTexture(const std::string& key);
    // Frees every GPU texture (the window closes); the pictures stay and upload again when asked.
    void releaseGpu();

private:
    struct Entry {
        PixelImage image;
        TextureSampling sampling;
        unsigned texture = 0;
        bool uploaded = false;
        TextureSampling uploadedSampling;  // what the GPU texture was last set to
    };
    Entry* entry(const std::string& key);
    void retire(Entry& e);
    static void applySampling(Entry& e);

    std::unordered_map<std::string, Entry> entries_;
    std::unordered_set<std::string> unreadable_;
    std::vector<unsigned> retired_;  // GPU textures of replaced pictures, freed at the next GPU call
};

}  // namespace kampus::render
