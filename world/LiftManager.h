// The shared lift: one car moving between floors and one door per floor. The server alone runs its
// state machine; the car's height and the doors' "Open" reach every client through the transform
// and animator synchronisation, the floor where it stands through `curentLevel`.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/EngineStatic.h"
#include "platform/engine/Event.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/Rpc.h"
#include "platform/net/SyncVar.h"

namespace kampus {

class PintuLift;

enum class LiftState { OpeningDoor = 0, WaitingForEveryone = 1, ClosingDoor = 2, Go = 3 };

class LiftManager : public net::NetworkBehaviour {
public:
    net::SyncVar<std::int32_t> curentLevel{this};
    std::vector<PintuLift*> PintuLifts;
    std::vector<float> floorYCordinate;
    LiftState liftState = LiftState::OpeningDoor;
    std::vector<std::int32_t> GoingTo;
    float timer = 0;
    float timeToOpenClose = 1.5f;
    float timeToWait = 3;
    float LiftSpeed = 4;
    bool isAlreadyOpen = false, isAlreadyClose = false, isAlreadyWait = false, isAlreadyGoing = false;
    bool GoCliked = false;
    bool CallClicked = false;
    // The car whose local height moves between the floors.
    GameObject* car = nullptr;

    // Raised on the server with the floor number when a destination button adds a floor to
    // `GoingTo`, and when a floor leaves it (light-up buttons listen). Each engine has its own.
    static inline EngineStatic<Event<std::int32_t>> onEnable;
    static inline EngineStatic<Event<std::int32_t>> onDisable;

    // Any client may press; the server checks only that the floor exists.
    net::ServerRpc<std::int32_t> Call{this, &LiftManager::OnCall, net::RequireOwnership::No};
    net::ServerRpc<> Go{this, &LiftManager::OnGo, net::RequireOwnership::No};
    net::ServerRpc<std::int32_t> GoTO{this, &LiftManager::OnGoTO, net::RequireOwnership::No};

    int floorCount() const { return int(floorYCordinate.size()); }

protected:
    void Update() override;

private:
    void OnCall(std::int32_t florr);
    void OnGo();
    void OnGoTO(std::int32_t floor);
    void checkifAlready(std::int32_t floor);

    void OpenDor();
    void WaitForEveryone();
    void CloseDor();
    void DoMove();
    void OnArive();
    // Back to opening the doors with every phase flag cleared, as at every arrival.
    void startStop();
    bool validFloor(std::int32_t floor) const;
    bool requested(std::int32_t floor) const;
    void removeRequest(std::int32_t floor);

    // The floor the running trip heads for: arrival stops there even when its request was
    // withdrawn on the way, since the car cannot stop between floors.
    std::int32_t tripTarget_ = 0;
};

}  // namespace kampus
