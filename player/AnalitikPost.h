// The usage report: once per visit of a world scene, 10 s after it starts (time for the player and
// its role to arrive), tells the API that a student entered. Lecturers are not reported.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace kampus {

class AnalitikPost : public Component {
public:
    static constexpr double kWaitSeconds = 10.0;

    void PostAnalitik();

protected:
    void Start() override { StartRoutine(WaitForUser()); }

private:
    Routine WaitForUser();
};

}  // namespace kampus
