// Keeps a build that is not released yet apart: while the installed Android build is newer than the
// published one, the listed scene objects are hidden; otherwise they are shown. Elsewhere they keep
// their scene state.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "protocol/Version.h"

namespace kampus {

class ProductionChecker : public Component {
public:
    std::vector<GameObject*> effectedObjects;

protected:
    void Start() override;

private:
    void Apply(const protocol::UpdateData& updateData);
};

}  // namespace kampus
