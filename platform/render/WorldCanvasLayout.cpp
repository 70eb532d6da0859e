#include "platform/render/WorldCanvasLayout.h"

#include <algorithm>
#include <cmath>

namespace kampus::render {

std::optional<PlacedWorldCanvas> placeWorldCanvas(const CameraView& view, const ui::Canvas& canvas, float width,
                                                  float height) {
    const auto at = projectToScreen(view, canvas.gameObject().position(), width, height);
    if (!at || canvas.worldPixelsPerUnit <= 0 || at->depth <= 0) return std::nullopt;
    // Window pixels per world unit at that depth, over the canvas's reference pixels per unit.
    const float pixelsPerUnit = height / (2 * std::tan(view.fieldOfView * 3.14159265f / 360.f) * at->depth);
    float scale = pixelsPerUnit / canvas.worldPixelsPerUnit;
    // The limits are in window pixels of the reference 1280 x 720 window; larger windows scale them.
    const float windowScale = height / kReferenceHeight;
    if (canvas.minWorldScale > 0) scale = std::max(scale, canvas.minWorldScale * windowScale);
    if (canvas.maxWorldScale > 0) scale = std::min(scale, canvas.maxWorldScale * windowScale);
    if (scale < 0.02f) return std::nullopt;
    const float w = canvas.rect.w * scale, h = canvas.rect.h * scale;
    const float top = canvas.rect.anchor == ui::Anchor::Bottom ? at->y - h : at->y - h / 2;
    return PlacedWorldCanvas{{at->x - w / 2, top, w, h}, scale, at->depth};
}

}  // namespace kampus::render
