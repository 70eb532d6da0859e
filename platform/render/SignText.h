// Text baked into a picture for the faces of signs (MeshRenderer::text): lines in the UI's bold
// font, centred and shrunk to fit, so a building's name is part of the scene, hidden behind what
// stands in front of it, instead of an overlay drawn over everything.
#pragma once

#include <string>

#include "platform/engine/MeshRenderer.h"
#include "platform/render/PixelImage.h"

namespace kampus::render {

// A w x h picture of `board` with `text` in `ink` across it; "<br>" starts another line. Without
// the font, just the board.
PixelImage renderSignText(const std::string& text, int width, int height, RGBA board, RGBA ink);

}  // namespace kampus::render
