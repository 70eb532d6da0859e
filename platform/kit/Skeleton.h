// The body's proportions: where each bone box sits and how big it is for a body kind and its three
// shape weights. Looks are placed relative to these boxes, so clothes follow every shape change.
#pragma once

#include <array>

#include "platform/kit/Catalog.h"

namespace kampus::kit {

struct BoneBox {
    Vec3 center;  // in the unscaled body frame: feet at y = 0, facing +z
    Vec3 size;
};
using Skeleton = std::array<BoneBox, catalog::kBoneCount>;

// `shapes` are the weights of slots 0..2, each 0..1.
Skeleton layoutSkeleton(BodyKind kind, const float shapes[3]);

}  // namespace kampus::kit
