// The lift's state machine on the server: phases, the order of destinations, trip times, the
// destination and call buttons' rules, and trips that lose their destination.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/LiftWorld.h"

namespace kampus::test {
namespace {

constexpr double kTick = 1.0 / 30.0;  // the layer's default tick rate; frames of the same length

class LiftStateMachine : public LiftWorld {
protected:
    LiftManager& lift = serverLift();

    double untilState(LiftState s, double max = 60) {
        return serverUntil([&] { return lift.liftState == s; }, max);
    }
    double untilFloor(int floor, double max = 60) {
        return serverUntil([&] { return lift.curentLevel.value() == floor; }, max);
    }
    // Opens at the start floor and waits with the doors open.
    void settle() { ASSERT_GE(untilState(LiftState::WaitingForEveryone), 0); }
};

TEST_F(LiftStateMachine, OpensWaitsForAGoClosesTravelsAndOpensAtTheNewFloor) {
    EXPECT_EQ(lift.liftState, LiftState::OpeningDoor);
    EXPECT_EQ(lift.curentLevel.value(), 2);
    server.engine->Frame(kTick);
    EXPECT_TRUE(server.doorOpen(2));
    EXPECT_FALSE(server.doorOpen(3));  // only the door where the car stands
    settle();
    EXPECT_TRUE(lift.isAlreadyOpen);

    // A destination alone does not make it leave, nor does time.
    serverReceives(lift.GoTO, 3);
    EXPECT_EQ(untilState(LiftState::ClosingDoor, 20), -1);
    EXPECT_TRUE(server.doorOpen(2));

    serverReceives(lift.Go);
    const double waited = untilState(LiftState::ClosingDoor);
    EXPECT_NEAR(waited, lift.timeToWait, 2 * kTick);
    server.engine->Frame(kTick);
    EXPECT_FALSE(server.doorOpen(2));
    ASSERT_GE(untilState(LiftState::Go), 0);
    ASSERT_GE(untilFloor(3), 0);

    EXPECT_EQ(lift.liftState, LiftState::OpeningDoor);
    EXPECT_FLOAT_EQ(server.carHeight(), 12);
    EXPECT_TRUE(lift.GoingTo.empty());
    EXPECT_FALSE(lift.GoCliked || lift.isAlreadyOpen || lift.isAlreadyClose || lift.isAlreadyWait ||
                 lift.isAlreadyGoing);
    server.engine->Frame(kTick);
    EXPECT_TRUE(server.doorOpen(3));
}

TEST_F(LiftStateMachine, ServesDestinationsInTheOrderTheyWereRequested) {
    settle();
    serverReceives(lift.GoTO, 3);
    serverReceives(lift.GoTO, 1);
    serverReceives(lift.Go);
    ASSERT_GE(untilFloor(3), 0);
    EXPECT_EQ(lift.GoingTo, std::vector<std::int32_t>{1});
    // Arrival forgot the go button: it waits at 3 until one is pressed again.
    EXPECT_EQ(untilFloor(1, 20), -1);
    serverReceives(lift.Go);
    ASSERT_GE(untilFloor(1), 0);
    EXPECT_FLOAT_EQ(server.carHeight(), 4);
}

TEST_F(LiftStateMachine, ATripTakesLiftSpeedWhateverTheDistance) {
    struct Case {
        int from, to;
    } cases[] = {{2, 3}, {3, 5}, {5, 0}};  // one floor, two, five
    settle();
    for (const Case& c : cases) {
        ASSERT_EQ(lift.curentLevel.value(), c.from);
        serverReceives(lift.GoTO, c.to);
        serverReceives(lift.Go);
        ASSERT_GE(untilState(LiftState::Go), 0);
        const double trip = untilFloor(c.to);
        EXPECT_NEAR(trip, lift.LiftSpeed, 2 * kTick) << c.from << " to " << c.to;
        EXPECT_FLOAT_EQ(server.carHeight(), testLiftLayout().floorHeights[std::size_t(c.to)]);
        settle();
    }
}

TEST_F(LiftStateMachine, PressingAFloorTwiceWithdrawsItAndTellsTheButtons) {
    std::vector<int> enabled, disabled;
    LiftManager::onEnable.of(*server.engine).Subscribe([&](int f) { enabled.push_back(f); });
    LiftManager::onDisable.of(*server.engine).Subscribe([&](int f) { disabled.push_back(f); });
    settle();
    serverReceives(lift.GoTO, 4);
    EXPECT_EQ(lift.GoingTo, std::vector<std::int32_t>{4});
    server.engine->Frame(kTick);
    EXPECT_TRUE(server.lift.lights[4]->lit());
    serverReceives(lift.GoTO, 4);
    EXPECT_TRUE(lift.GoingTo.empty());
    EXPECT_EQ(enabled, std::vector<int>{4});
    EXPECT_EQ(disabled, std::vector<int>{4});
    server.engine->Frame(kTick);
    EXPECT_FALSE(server.lift.lights[4]->lit());

    // Pressing go with nothing requested leaves the doors open.
    serverReceives(lift.Go);
    EXPECT_EQ(untilState(LiftState::ClosingDoor, 10), -1);
}

TEST_F(LiftStateMachine, ACallForARequestedFloorMarksTheCallWithoutAddingIt) {
    settle();
    serverReceives(lift.GoTO, 0);
    serverReceives(lift.Call, 0);
    EXPECT_EQ(lift.GoingTo, std::vector<std::int32_t>{0});
    EXPECT_TRUE(lift.CallClicked);
    // The call lets it leave without a go button.
    ASSERT_GE(untilFloor(0), 0);
    // Once called, it leaves on its own for every later destination.
    settle();
    serverReceives(lift.GoTO, 1);
    EXPECT_GE(untilFloor(1), 0);
}

TEST_F(LiftStateMachine, LightsFollowTheDestinationsUntilTheCarArrives) {
    settle();
    serverReceives(lift.GoTO, 3);
    serverReceives(lift.Go);
    server.engine->Frame(kTick);
    EXPECT_TRUE(server.lift.lights[3]->lit());
    EXPECT_FALSE(server.lift.lights[2]->lit());
    ASSERT_GE(untilFloor(3), 0);
    server.engine->Frame(kTick);
    EXPECT_FALSE(server.lift.lights[3]->lit());
}

TEST_F(LiftStateMachine, ATripToItsOwnFloorEndsAtOnceWithTheDoorsOpening) {
    std::vector<int> disabled;
    LiftManager::onDisable.of(*server.engine).Subscribe([&](int f) { disabled.push_back(f); });
    settle();
    serverReceives(lift.GoTO, 2);
    serverReceives(lift.Go);
    ASSERT_GE(untilState(LiftState::Go), 0);
    server.engine->Frame(kTick);
    EXPECT_EQ(lift.liftState, LiftState::OpeningDoor);
    EXPECT_TRUE(lift.GoingTo.empty());
    EXPECT_EQ(disabled, std::vector<int>{2});
    EXPECT_EQ(lift.curentLevel.value(), 2);
    EXPECT_FLOAT_EQ(server.carHeight(), 8);
    settle();
    EXPECT_TRUE(server.doorOpen(2));
}

TEST_F(LiftStateMachine, AWithdrawnDestinationStillEndsTheRunningTripAtItsFloor) {
    settle();
    serverReceives(lift.GoTO, 4);
    serverReceives(lift.GoTO, 0);
    serverReceives(lift.Go);
    ASSERT_GE(untilState(LiftState::Go), 0);
    server.engine->Advance(1.0, kTick);
    serverReceives(lift.GoTO, 4);  // withdrawn on the way
    EXPECT_EQ(lift.GoingTo, std::vector<std::int32_t>{0});
    ASSERT_GE(untilState(LiftState::OpeningDoor), 0);
    // The car reached floor 4's height, so that is where it stands and opens.
    EXPECT_EQ(lift.curentLevel.value(), 4);
    EXPECT_FLOAT_EQ(server.carHeight(), 16);
    EXPECT_EQ(lift.GoingTo, std::vector<std::int32_t>{0});
    server.engine->Frame(kTick);
    EXPECT_TRUE(server.doorOpen(4));

    // The same with no destination left: it stops there and waits, not stuck on the way.
    settle();
    serverReceives(lift.GoTO, 0);  // withdraw 0 …
    serverReceives(lift.GoTO, 5);
    serverReceives(lift.Go);
    ASSERT_GE(untilState(LiftState::Go), 0);
    server.engine->Frame(kTick);  // the trip starts
    serverReceives(lift.GoTO, 5);
    ASSERT_GE(untilState(LiftState::OpeningDoor), 0);
    EXPECT_EQ(lift.curentLevel.value(), 5);
    EXPECT_TRUE(lift.GoingTo.empty());
    EXPECT_GE(untilState(LiftState::WaitingForEveryone), 0);
}

TEST_F(LiftStateMachine, FloorsThatDoNotExistAreRefused) {
    settle();
    for (std::int32_t floor : {-1, 6, 1000}) {
        serverReceives(lift.GoTO, floor);
        serverReceives(lift.Call, floor);
    }
    EXPECT_TRUE(lift.GoingTo.empty());
    EXPECT_FALSE(lift.CallClicked);
}

// The door phases count one tick per frame: at another frame rate they last
// timeToOpenClose x frame duration / tick duration.
TEST_F(LiftStateMachine, DoorPhasesCountTicksPerFrameNotSeconds) {
    struct Case {
        int tickRate;
        double frame;
        double expected;  // seconds of opening for timeToOpenClose = 1
    } cases[] = {{30, 1.0 / 30, 1.0}, {30, 1.0 / 60, 0.5}, {60, 1.0 / 30, 2.0}};
    for (const Case& c : cases) {
        server.manager->SetTickRate(c.tickRate);
        lift.liftState = LiftState::OpeningDoor;
        lift.isAlreadyOpen = false;
        lift.timer = 0;
        const double opening = serverUntil([&] { return lift.liftState == LiftState::WaitingForEveryone; }, 10, c.frame);
        EXPECT_NEAR(opening, c.expected, 1.5 * c.frame) << c.tickRate << " Hz ticks, frames of " << c.frame;
    }
}

}  // namespace
}  // namespace kampus::test
