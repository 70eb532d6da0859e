// The predicted movement of a player body: walks and turns once per network tick from the owner's
// input. The owner moves at once; the server runs the same inputs and sends back where the body is;
// the owner takes that and replays what the server has not run yet (net::Prediction does the rest).
#pragma once

#include "platform/engine/Event.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/Prediction.h"
#include "player/MoveRotateData.h"

namespace kampus {

class Animator;
class CharacterController;
class PlayerCameraRotator;
class PlayerInput;
namespace net {
class NetworkManager;
}

class CharacterControllerServerAuthorative : public net::NetworkBehaviour {
public:
    float _moveRate = 5;
    Animator* _animator = nullptr;
    PlayerInput* _playerInput = nullptr;
    CharacterController* _characterController = nullptr;

    // Degrees of turn per unit of turn input and second.
    static constexpr float kTurnDegreesPerSecond = 150;

    // The movement step, the same on the owner, on the server and in a replay.
    void MoveAndRotate(MoveRotateData md, bool asServer, bool replaying);
    // The correction step: the body takes the server's position and rotation.
    void Reconciliation(ReconcileData rd, bool asServer);

    net::Prediction<MoveRotateData, ReconcileData>& prediction() { return prediction_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnStartClient() override;
    bool OnBehaviourData(std::span<const std::uint8_t> payload, int sender) override;

private:
    void OnTick();
    MoveRotateData readInput() const;
    double tickDuration() const;

    net::Prediction<MoveRotateData, ReconcileData> prediction_{this, &CharacterControllerServerAuthorative::MoveAndRotate,
                                                              &CharacterControllerServerAuthorative::Reconciliation};
    PlayerCameraRotator* cameraRotator_ = nullptr;
    net::NetworkManager* tickSource_ = nullptr;
    EventHandle tickHandle_ = 0;
};

}  // namespace kampus
