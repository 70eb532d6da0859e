/*
 * Tests the condition before each round and after each engine's frame, so it returns without
 * another wait once the condition holds.
 */
#include "tests/support/Pump.h"

#include "platform/engine/Engine.h"

namespace kampus::test {

bool pumpUntil(std::initializer_list<Engine*> engines, const std::function<bool()>& done, int maxRounds) {
    for (int i = 0; i < maxRounds; ++i) {
        if (done()) return true;
        for (Engine* e : engines) {
            e->Frame(0);
            if (done()) return true;
            e->WaitForIo(2);
        }
    }
    return done();
}

}  // namespace kampus::test
