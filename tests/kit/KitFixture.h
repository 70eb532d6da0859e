// A male and a female model built in a test engine, and ways to read what their meshes look like.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/kit/CharacterModel.h"
#include "tests/support/TempDir.h"

namespace kampus::test {

class KitFixture {
protected:
    KitFixture() {
        GameObject& stage = engine.CreateObject("Stage");
        male = kit::BuildCharacter(stage, kit::BodyKind::Male, "Male").GetComponent<kit::CharacterModel>();
        female = kit::BuildCharacter(stage, kit::BodyKind::Female, "Female").GetComponent<kit::CharacterModel>();
        engine.Frame(0);
    }

    // The shown piece of a group with this name (null when hidden or absent).
    static GameObject* piece(const kit::CharacterModel& model, kit::PartGroup group, const std::string& name) {
        GameObject* g = model.partObject(group);
        GameObject* p = g ? g->FindChild(name) : nullptr;
        return p && p->activeSelf() ? p : nullptr;
    }

    // What a group shows, as text: every shown piece's name, shape, colour and size.
    static std::string look(const kit::CharacterModel& model, kit::PartGroup group) {
        std::string out;
        for (auto& p : model.partObject(group)->children()) {
            if (!p->activeSelf()) continue;
            const auto* mesh = p->GetComponent<MeshRenderer>();
            const Vec3 s = p->localScale;
            out += p->name + ":" + std::to_string(int(mesh->shape)) + ":" + std::to_string(mesh->color.r) + "," +
                   std::to_string(mesh->color.g) + "," + std::to_string(mesh->color.b) + ":" + std::to_string(s.x) +
                   "," + std::to_string(s.y) + "," + std::to_string(s.z) + ";";
        }
        return out;
    }

    // Every shown mesh of the model.
    static std::vector<GameObject*> shownPieces(const kit::CharacterModel& model) {
        std::vector<GameObject*> out;
        for (int g = 0; g < kit::kPartGroupCount; ++g)
            for (auto& p : model.partObject(kit::PartGroup(g))->children())
                if (p->activeSelf()) out.push_back(p.get());
        return out;
    }

    TempDir dir;
    Engine engine{testConfig(dir)};
    kit::CharacterModel* male = nullptr;
    kit::CharacterModel* female = nullptr;
};

}  // namespace kampus::test
