/*
 * Dresses a fixed set of mesh objects from the catalogue's looks and turns the limb pieces to the
 * current pose. BuildCharacter creates the objects, and from then on a selection change only
 * renames, reshapes, recolours, moves or hides them. A selection setter stores its value and calls
 * rebuild, which lays out the skeleton, dresses the groups and records the limb pieces at rest;
 * applyPose then turns those pieces from their rest positions. SetLimbPose skips the rebuild and
 * goes straight to applyPose.
 */
#include "platform/kit/CharacterModel.h"

#include <algorithm>

#include "platform/kit/Catalog.h"
#include "platform/kit/Skeleton.h"

namespace kampus::kit {
namespace {

using catalog::Bone;
using catalog::Look;
using catalog::Piece;

// Indexed by PartGroup, so the order has to follow that enum.
constexpr const char* kGroupNames[kPartGroupCount] = {"Torso", "Head",   "Arms",      "Legs",  "Feet",    "Hair",
                                                      "Hat",   "Accessory", "Shirt", "Trousers", "Shoes"};
constexpr const char* kUnusedPiece = "Unused";
// A piece whose bone has no extent (the chest shape at weight 0) is not shown.
constexpr float kSmallest = 1e-3f;

bool inRange(int index, std::size_t count) { return index >= 0 && std::size_t(index) < count; }

// Bones on the middle line are their own twin: a mirrored piece on the head stays on the head and
// only its x offset flips.
Bone twin(Bone b) {
    switch (b) {
        case Bone::ArmR: return Bone::ArmL;
        case Bone::ArmL: return Bone::ArmR;
        case Bone::LegR: return Bone::LegL;
        case Bone::LegL: return Bone::LegR;
        case Bone::FootR: return Bone::FootL;
        case Bone::FootL: return Bone::FootR;
        default: return b;
    }
}

// Which limb a bone belongs to (0 right arm, 1 left arm, 2 right leg, 3 left leg), or -1.
int limbOf(Bone b) {
    switch (b) {
        case Bone::ArmR: return 0;
        case Bone::ArmL: return 1;
        case Bone::LegR: case Bone::FootR: return 2;
        case Bone::LegL: case Bone::FootL: return 3;
        default: return -1;
    }
}

// Where a limb turns: the top of its arm or leg bone.
Vec3 pivotOf(int limb, const Skeleton& skeleton) {
    const Bone bones[4] = {Bone::ArmR, Bone::ArmL, Bone::LegR, Bone::LegL};
    const BoneBox& box = skeleton[std::size_t(bones[limb])];
    // The shoulder comes out at 1.16 + 0.60 / 2 = 1.46 and the hip at 0.49 + 0.86 / 2 = 0.92. A
    // foot piece shares its leg's limb number, so it turns about the hip too.
    return box.center + Vec3{0, box.size.y / 2, 0};
}

struct PlacedLimbPiece {
    GameObject* piece;
    int limb;
};

// Places the look's pieces on the group's piece objects, in order; the pieces left over are hidden.
// The pieces placed on a limb are added to `limbPieces`.
void dress(GameObject& group, const Look& look, const Skeleton& skeleton, RGBA skin,
           std::vector<PlacedLimbPiece>& limbPieces) {
    std::size_t next = 0;
    auto place = [&](const Piece& p, Bone bone, float side, const char* suffix) {
        // Pieces beyond the group's children are dropped; piecesNeeded sized the group so that the
        // catalogue's looks fit.
        if (next >= group.childCount()) return;
        GameObject& o = group.child(next++);
        const BoneBox& box = skeleton[std::size_t(bone)];
        const Vec3 size = Vec3::scale(p.size, box.size);
        // With breast size 0 the bust box is zero, so a shirt's BustCover gets size 0 and is
        // hidden. It still uses up its child, so the pieces after it keep their places.
        const bool visible = size.x > kSmallest && size.y > kSmallest && size.z > kSmallest;
        o.name = visible ? std::string(p.name) + suffix : kUnusedPiece;
        // The twin mirrors its offset too, so outer-side details (a stripe) stay outside.
        o.localPosition = box.center + Vec3::scale({p.offset.x * side, p.offset.y, p.offset.z}, box.size);
        // The capsule mesh is twice as tall as it is wide; every other mesh fills the unit cube.
        o.localScale = p.shape == MeshShape::Capsule ? Vec3{size.x, size.y / 2, size.z} : size;
        if (auto* mesh = o.GetComponent<MeshRenderer>()) {
            mesh->shape = p.shape;
            mesh->color = p.skin ? skin : p.color;
        }
        // applyPose turns only the pieces listed for a limb, so an old turn has to be cleared
        // here. Child 5 of the shirt group is a cuff on the right arm in the blue shirt but the
        // collar in the red polo, which would otherwise keep the arm's swing.
        o.localRotation = Quat::identity();
        o.SetActive(visible);
        if (visible && limbOf(bone) >= 0) limbPieces.push_back({&o, limbOf(bone)});
    };
    for (const Piece& p : look) {
        if (!p.mirror) {
            place(p, p.bone, 1, "");
            continue;
        }
        place(p, p.bone, 1, ".R");
        // A stripe at x = 0.55 on the right leg lands at x = -0.55 on the left one.
        place(p, twin(p.bone), -1, ".L");
    }
    for (; next < group.childCount(); ++next) {
        group.child(next).name = kUnusedPiece;
        group.child(next).SetActive(false);
    }
}

}  // namespace

const char* partGroupName(PartGroup group) { return kGroupNames[int(group)]; }

int CharacterModel::headCount() { return int(catalog::heads().size()); }
int CharacterModel::hairCount() { return int(catalog::hairs().size()); }
int CharacterModel::skinCount() { return int(catalog::skins().size()); }
int CharacterModel::elementCount(ClothingPart part) { return int(catalog::elements(part).size()); }

void CharacterModel::SetBodyShape(int slot, float weight) {
    if (slot < 0 || slot >= 3) return;
    shapes_[slot] = std::clamp(weight, 0.f, 1.f);
    rebuild();
}

bool CharacterModel::SetHead(int index) {
    if (!inRange(index, catalog::heads().size())) return false;
    head_ = index;
    rebuild();
    return true;
}

bool CharacterModel::SetHair(int index) {
    if (!inRange(index, catalog::hairs().size())) return false;
    hair_ = index;
    rebuild();
    return true;
}

bool CharacterModel::SetElement(ClothingPart part, int index) {
    const int p = int(part);
    // The part is checked before its list is asked for, because catalog::elements answers an
    // unknown part with the accessories, and because p indexes elements_.
    if (p < 0 || p >= 5 || !inRange(index, catalog::elements(part).size())) return false;
    elements_[p] = index;
    rebuild();
    return true;
}

bool CharacterModel::SetSkin(int index) {
    if (!inRange(index, catalog::skins().size())) return false;
    skin_ = index;
    rebuild();
    return true;
}

void CharacterModel::SetHeight(float height) {
    height_ = std::clamp(height, -1.f, 1.f);
    rebuild();
}

// Reapplies the whole selection, whichever value changed. The stored indices are used without a
// check here, so the setters have to keep them in range.
void CharacterModel::rebuild() {
    // Until BuildCharacter has set body_, a setter only stores its value.
    if (!body_) return;
    body_->localScale = Vec3::one() * (1 + 0.15f * height_);
    const Skeleton skeleton = layoutSkeleton(kind_, shapes_);
    const RGBA skin = catalog::skins()[std::size_t(skin_)];
    // The explicit reference return matters: the table below takes the address of the look in the
    // catalogue's list, not of a copy.
    auto chosen = [](const std::vector<Look>& looks, int index) -> const Look& { return looks[std::size_t(index)]; };
    // One entry per PartGroup in enum order, since g picks both the group object and its look.
    const Look* looks[kPartGroupCount] = {
        &catalog::bareBody(kind_, PartGroup::Torso),
        &chosen(catalog::heads(), head_),
        &catalog::bareBody(kind_, PartGroup::Arms),
        &catalog::bareBody(kind_, PartGroup::Legs),
        &catalog::bareBody(kind_, PartGroup::Feet),
        &chosen(catalog::hairs(), hair_),
        &chosen(catalog::hats(), elements_[int(ClothingPart::Hat)]),
        &chosen(catalog::accessories(), elements_[int(ClothingPart::Accessory)]),
        &chosen(catalog::shirts(), elements_[int(ClothingPart::TShirt)]),
        &chosen(catalog::trousers(), elements_[int(ClothingPart::Pants)]),
        &chosen(catalog::shoes(), elements_[int(ClothingPart::Shoes)]),
    };
    std::vector<PlacedLimbPiece> placed;
    for (int g = 0; g < kPartGroupCount; ++g) dress(*groups_[g], *looks[g], skeleton, skin, placed);
    limbs_.clear();
    // Positions are recorded while dress has them in the standing pose. Taken after applyPose,
    // they would make the swing add up with each rebuild.
    for (const auto& p : placed) limbs_.push_back({p.piece, p.limb, p.piece->localPosition, pivotOf(p.limb, skeleton)});
    applyPose();
}

// The angles are kept, so a later change of clothes or body shape comes back in the same pose.
void CharacterModel::SetLimbPose(float armSwing, float legSwing, float hipBend) {
    armSwing_ = armSwing;
    legSwing_ = legSwing;
    hipBend_ = hipBend;
    applyPose();
}

void CharacterModel::applyPose() {
    constexpr float kRadians = 3.14159265358979f / 180.f;
    // In degrees, by limb number. armSwing 30 gives the arms 30 and -30; legSwing 20 with hipBend
    // 90 gives the right leg 70 and the left leg 110.
    const float forward[4] = {armSwing_, -armSwing_, -legSwing_ + hipBend_, legSwing_ + hipBend_};
    for (const LimbPiece& l : limbs_) {
        // A turn about +x takes forward (+z) down, so swinging a hanging limb forward is negative.
        const Quat turn = Quat::axisAngle(Vec3::right(), -forward[l.limb] * kRadians);
        // Turns the piece about its limb's pivot instead of its own centre. A piece 0.3 below the
        // shoulder, swung forward by 90 degrees, ends up 0.3 in front of it at shoulder height.
        // Starting from rest makes repeated calls with the same angles give the same result.
        l.piece->localPosition = l.pivot + turn * (l.rest - l.pivot);
        l.piece->localRotation = turn;
    }
}

GameObject& BuildCharacter(GameObject& parent, BodyKind kind, const std::string& name) {
    GameObject& root = parent.AddChild(name);
    auto& model = root.AddComponent<CharacterModel>();
    model.kind_ = kind;
    model.body_ = &root.AddChild("Body");
    for (int g = 0; g < kPartGroupCount; ++g) {
        GameObject& group = model.body_->AddChild(kGroupNames[g]);
        const int pieces = catalog::piecesNeeded(PartGroup(g));
        // Enough hidden spares for the group's largest look; dress never adds children.
        for (int i = 0; i < pieces; ++i) group.AddChild(kUnusedPiece).AddComponent<MeshRenderer>();
        model.groups_[g] = &group;
    }
    // Runs last because it needs body_ and every entry of groups_ to be set. The new character
    // shows index 0 of each list at height 0.
    model.rebuild();
    return root;
}

}  // namespace kampus::kit
