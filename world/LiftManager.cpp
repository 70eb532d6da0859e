/*
 * Runs the lift as a cycle of four phases: open the doors, wait, close them, travel. Requests
 * arrive through the server calls and queue in GoingTo, served in order of arrival rather than by
 * distance. Update runs the current phase each frame; the phases share one timer, which each
 * resets before passing on. The trip itself belongs to a tween, whose completion calls OnArive and
 * starts the cycle again.
 */
#include "world/LiftManager.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/media/Tweens.h"
#include "platform/net/NetworkManager.h"
#include "world/PintuLift.h"

namespace kampus {

void LiftManager::Update() {
    if (!IsServer()) return;  // clients see the lift through the synchronisation only
    switch (liftState) {
        case LiftState::OpeningDoor: OpenDor(); break;
        case LiftState::WaitingForEveryone: WaitForEveryone(); break;
        case LiftState::ClosingDoor: CloseDor(); break;
        case LiftState::Go: DoMove(); break;
    }
}

// --- server calls ----------------------------------------------------------------------------------

void LiftManager::OnCall(std::int32_t florr) {
    if (!validFloor(florr)) return;
    // A repeated call leaves the queue alone, unlike a second press of a destination button. No
    // onEnable is raised here, so a call lights no destination button.
    if (!requested(florr)) GoingTo.push_back(florr);
    CallClicked = true;
}

void LiftManager::OnGo() { GoCliked = true; }

void LiftManager::OnGoTO(std::int32_t floor) {
    if (validFloor(floor)) checkifAlready(floor);
}

// Works as a toggle: the first press queues the floor, a second one withdraws it and raises
// onDisable.
void LiftManager::checkifAlready(std::int32_t floor) {
    if (requested(floor)) {
        removeRequest(floor);
        return;
    }
    GoingTo.push_back(floor);
    onEnable.of(engine()).Invoke(floor);
}

// --- the phases ------------------------------------------------------------------------------------

// The door phases count one network tick per frame, not the frame's time: at a frame rate other than
// the tick rate they last timeToOpenClose x frame duration / tick duration.
void LiftManager::OpenDor() {
    if (isAlreadyOpen) return;
    for (PintuLift* door : PintuLifts)
        if (door) door->onOpenDoor(curentLevel);
    // With a tick of 1/30 s at 60 frames a second, the 1.5 s are reached after about 45 frames,
    // 0.75 s of real time.
    timer += float(networkManager()->timeManager().tickDelta());
    if (timer > timeToOpenClose) {
        timer = 0;
        isAlreadyOpen = true;
        liftState = LiftState::WaitingForEveryone;
    }
}

void LiftManager::WaitForEveryone() {
    // Departure needs both a queued floor and a press of go or a call. If the last request is
    // withdrawn here, the timer keeps its value and resumes later.
    if (isAlreadyWait || GoingTo.empty() || !(GoCliked || CallClicked)) return;  // the doors stay open
    timer += float(engine().time().deltaTime);
    if (timer > timeToWait) {
        timer = 0;
        isAlreadyWait = true;
        liftState = LiftState::ClosingDoor;
    }
}

void LiftManager::CloseDor() {
    if (isAlreadyClose) return;
    for (PintuLift* door : PintuLifts)
        if (door) door->onCloseDoor(curentLevel);
    timer += float(networkManager()->timeManager().tickDelta());
    if (timer > timeToOpenClose) {
        timer = 0;
        isAlreadyClose = true;
        liftState = LiftState::Go;
    }
}

void LiftManager::DoMove() {
    // The flag lets the tween start once per trip, though this phase runs every frame until
    // arrival.
    if (isAlreadyGoing) return;
    isAlreadyGoing = true;
    // A request for the floor the car stands on is already met. Only the front is checked; the
    // same floor further back waits its turn.
    if (!GoingTo.empty() && GoingTo.front() == curentLevel.value()) removeRequest(curentLevel);
    if (GoingTo.empty() || !car) {
        // Nowhere to go (the only request was this floor, or it was withdrawn): open here again.
        if (!car) Log::Warn("lift " + gameObject().name + " has no car to move");
        startStop();
        return;
    }
    // Remembered apart from the queue, which presses can change during the trip.
    tripTarget_ = GoingTo.front();
    engine()
        .service<media::Tweens>()
        .MoveLocalY(*car, floorYCordinate[std::size_t(tripTarget_)], LiftSpeed)
        .setOnComplete([this] { OnArive(); }, lifetime());
}

void LiftManager::OnArive() {
    // Must precede startStop: the opening phase passes curentLevel to the doors, and the old value
    // would name the floor just left.
    curentLevel.Set(tripTarget_);
    removeRequest(tripTarget_);
    startStop();
}

void LiftManager::startStop() {
    liftState = LiftState::OpeningDoor;
    GoCliked = false;
    isAlreadyOpen = isAlreadyClose = isAlreadyWait = isAlreadyGoing = false;
}

// --- requests --------------------------------------------------------------------------------------

bool LiftManager::validFloor(std::int32_t floor) const {
    // With 4 heights the valid floors are 0 to 3. The check also protects the indexing of
    // floorYCordinate in DoMove.
    if (floor >= 0 && floor < floorCount()) return true;
    Log::Info("lift " + gameObject().name + ": no floor " + std::to_string(floor) + ", request ignored");
    return false;
}

bool LiftManager::requested(std::int32_t floor) const {
    return std::find(GoingTo.begin(), GoingTo.end(), floor) != GoingTo.end();
}

void LiftManager::removeRequest(std::int32_t floor) {
    auto it = std::find(GoingTo.begin(), GoingTo.end(), floor);
    // Raises onDisable only for a floor that was really queued; on arrival a withdrawn one has
    // already gone.
    if (it == GoingTo.end()) return;
    GoingTo.erase(it);
    onDisable.of(engine()).Invoke(floor);
}

}  // namespace kampus
