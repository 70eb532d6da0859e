// The avatar kit: a procedural character body (male or female) dressed by index. Parts are child
// objects made of simple meshes; selections switch and recolour them, body shapes and the height
// change the proportions. Logic reads the current selection back from the model.
//
// Layout: the model object stands with its feet at its local y = 0 and faces +z; the body is about
// 1.8 units tall at height 0. Under it, "Body" carries the height scale, and under "Body" one object
// per part group (named as in partGroupName) holds that group's mesh pieces. A piece's scale is its
// size, except a capsule's, whose unit mesh is 2 tall: its y scale is half its height.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

namespace kampus::kit {

enum class BodyKind { Male, Female };

// Clothing parts by kind, as the avatar record addresses them.
enum class ClothingPart { Hat = 0, TShirt = 1, Pants = 2, Shoes = 3, Accessory = 4 };

// Body-shape slots: slot 0 fat; slot 1 muscles (male) or slimness (female); slot 2 thin (male) or
// breast size (female).
namespace BodyShape {
inline constexpr int Fat = 0, Muscles = 1, Slimness = 1, Thin = 2, BreastSize = 2;
}

// The mesh groups under "Body": the skin groups first, then the selectable ones.
enum class PartGroup { Torso, Head, Arms, Legs, Feet, Hair, Hat, Accessory, Shirt, Trousers, Shoes };
inline constexpr int kPartGroupCount = 11;
const char* partGroupName(PartGroup group);

class CharacterModel : public Component {
public:
    BodyKind kind() const { return kind_; }

    // Weights are 0..1 (values outside are clamped by the kit). A slot outside 0..2 is ignored.
    void SetBodyShape(int slot, float weight);
    // Each returns false (and changes nothing) for an index the kit does not have.
    bool SetHead(int index);
    bool SetHair(int index);
    bool SetElement(ClothingPart part, int index);
    bool SetSkin(int index);
    // 0 is the base height; the body scales by (1 + 0.15 * height) for -1..1 (clamped to that range).
    void SetHeight(float height);

    int headIndex() const { return head_; }
    int hairIndex() const { return hair_; }
    int skinIndex() const { return skin_; }
    int elementIndex(ClothingPart part) const { return elements_[int(part)]; }
    float height() const { return height_; }
    float bodyShape(int slot) const { return slot >= 0 && slot < 3 ? shapes_[slot] : 0.f; }
    float fat() const { return shapes_[0]; }
    float muscles() const { return kind_ == BodyKind::Male ? shapes_[1] : 0.f; }
    float thin() const { return kind_ == BodyKind::Male ? shapes_[2] : 0.f; }
    float slimness() const { return kind_ == BodyKind::Female ? shapes_[1] : 0.f; }
    float breastSize() const { return kind_ == BodyKind::Female ? shapes_[2] : 0.f; }

    static int headCount();
    static int hairCount();
    static int skinCount();
    static int elementCount(ClothingPart part);

    // Turns the limbs (degrees; positive swings forward): the right arm by `armSwing` and the left
    // one the other way, the right leg by -`legSwing` and the left one by +`legSwing`, both legs
    // (with the feet) forward by `hipBend` more. Arms turn at the shoulders, legs at the hips; all
    // zero is the standing pose. Clothes follow their limbs.
    void SetLimbPose(float armSwing, float legSwing, float hipBend);
    float armSwing() const { return armSwing_; }
    float legSwing() const { return legSwing_; }
    float hipBend() const { return hipBend_; }

    // The object that carries the height scale, and the object of one part group (null before the
    // model was built by BuildCharacter).
    GameObject* bodyObject() const { return body_; }
    GameObject* partObject(PartGroup group) const { return groups_[int(group)]; }

private:
    friend GameObject& BuildCharacter(GameObject& parent, BodyKind kind, const std::string& name);
    void rebuild();  // applies the selection to the part objects
    void applyPose();
    // A piece on a limb, as the selection placed it (the standing pose), and where its limb turns.
    struct LimbPiece {
        GameObject* piece;
        int limb;  // 0 right arm, 1 left arm, 2 right leg, 3 left leg
        Vec3 rest;
        Vec3 pivot;
    };
    std::vector<LimbPiece> limbs_;
    float armSwing_ = 0, legSwing_ = 0, hipBend_ = 0;

    BodyKind kind_ = BodyKind::Male;
    int head_ = 0, hair_ = 0, skin_ = 0;
    int elements_[5] = {0, 0, 0, 0, 0};
    float shapes_[3] = {0, 0, 0};
    float height_ = 0;
    GameObject* body_ = nullptr;
    GameObject* groups_[kPartGroupCount] = {};
};

// Makes a character under `parent` (a child named `name` carrying the CharacterModel).
GameObject& BuildCharacter(GameObject& parent, BodyKind kind, const std::string& name);

}  // namespace kampus::kit
