// Three players in one world: every client sees every player's count, name, role and avatar, and a
// client that joins later sees the dressed players at once.
#include <gtest/gtest.h>

#include "platform/kit/CharacterModel.h"
#include "platform/physics/CharacterController.h"
#include "tests/net-game/GameWorld.h"
#include "tests/support/Pump.h"

namespace kampus::test {
namespace {

protocol::PlayerAvatarData look(int head, int hair, int shirt, int gender, float fat, float muscle, float thin,
                                float slim, float breast, float height) {
    protocol::PlayerAvatarData d;
    d.Head = head;
    d.Hair = hair;
    d.Hat = 1;
    d.Accessory = 0;
    d.Shirt = shirt;
    d.Pants = 1;
    d.Shoes = 1;
    d.SkinColor = 2;
    d.Height = height;
    d.Fat = fat;
    d.Muscle = muscle;
    d.Thin = thin;
    d.Slimness = slim;
    d.Breast = breast;
    d.Gender = gender;
    return d;
}

struct Expected {
    GameClient* owner;
    std::string name, role;
    protocol::PlayerAvatarData look;
};

class PlayerIdentityTest : public OneServerWorld {
protected:
    PlayerIdentityTest() {
        const Account lecturer = addAccount(api, "sari", "Dr. Sari Wulandari", "Dosen");
        const Account student = addAccount(api, "budi", "Budi Santoso", "Murid");
        lecturerClient.asAccount(lecturer);
        studentClient.asAccount(student);
        guestClient.asGuest("Tamu 77");
        expected = {
            {&lecturerClient, lecturer.fullname, "Dosen", look(1, 2, 1, 0, 0.2f, 0.8f, 0.1f, 0, 0, 0.3f)},
            // A female body takes slimness and breast size; its muscle and thin values are carried only.
            {&studentClient, student.fullname, "Murid", look(2, 1, 2, 1, 0.4f, 1, 1, 0.6f, 0.5f, -0.2f)},
            {&guestClient, "Tamu 77", "Normal", look(0, 3, 0, 0, 0.7f, 0, 0.5f, 0, 0, 0)},
        };
        for (auto& e : expected) e.owner->dress(e.look);
    }

    std::vector<GameClient*> clients() { return {&lecturerClient, &studentClient, &guestClient}; }
    std::vector<Engine*> engines() { return enginesOf(clients()); }

    // Everyone joined, the count reached every client and the avatars were rebuilt after their change.
    void joinAllDressed() {
        ASSERT_TRUE(joinAll(clients()));
        ASSERT_TRUE(stepUntil(
            engines(),
            [&] {
                for (auto& e : expected)
                    for (auto* c : clients()) {
                        auto* p = c->playerOf(e.owner->connectionId());
                        if (!p || p->_playerName.value() != e.name || p->_playerRole.value() != e.role) return false;
                    }
                return true;
            },
            kPatience))
            << "names and roles did not reach every client:\n" << describe();
        stepFor(engines(), 1.0);  // the avatar rebuild waits 0.5 s after its observers call
    }

    // Who each client sees, for failure messages.
    std::string describe() {
        std::string out = "server has:";
        for (auto* c : clients())
            if (auto* p = server.playerOf(c->connectionId())) out += " [" + p->_playerName.value() + "]";
        out += "\n";
        for (auto* c : clients()) {
            out += "client " + std::to_string(c->connectionId()) + " sees:";
            for (auto* p : c->players())
                out += " [" + std::to_string(p->OwnerId()) + " " + p->_playerName.value() + " " + p->_playerRole.value() + "]";
            out += "\n";
        }
        return out;
    }

    static void expectShows(PlayerAvatar& avatar, const protocol::PlayerAvatarData& d) {
        EXPECT_EQ(avatar.shared(), d);
        const bool female = d.Gender != 0;
        ASSERT_TRUE(avatar.maleObj && avatar.femaleObj);
        EXPECT_EQ(avatar.femaleObj->activeSelf(), female);
        EXPECT_EQ(avatar.maleObj->activeSelf(), !female);
        ASSERT_EQ(avatar.curent, female ? avatar.female : avatar.male);
        const kit::CharacterModel& m = *avatar.curent;
        EXPECT_EQ(m.headIndex(), d.Head);
        EXPECT_EQ(m.hairIndex(), d.Hair);
        EXPECT_EQ(m.elementIndex(kit::ClothingPart::TShirt), d.Shirt);
        EXPECT_EQ(m.elementIndex(kit::ClothingPart::Hat), d.Hat);
        EXPECT_EQ(m.skinIndex(), d.SkinColor);
        EXPECT_FLOAT_EQ(m.height(), d.Height);
        EXPECT_FLOAT_EQ(m.fat(), d.Fat);
        if (female) {
            EXPECT_FLOAT_EQ(m.slimness(), d.Slimness);
            EXPECT_FLOAT_EQ(m.breastSize(), d.Breast);
        } else {
            EXPECT_FLOAT_EQ(m.muscles(), d.Muscle);
            EXPECT_FLOAT_EQ(m.thin(), d.Thin);
        }
    }

    GameClient lecturerClient, studentClient, guestClient;
    std::vector<Expected> expected;
};

TEST_F(PlayerIdentityTest, EveryClientSeesEveryPlayersCountNameRoleAndAvatar) {
    joinAllDressed();
    for (auto* c : clients()) {
        EXPECT_EQ(c->shownPlayerCount(), "3");
        for (auto& e : expected) {
            SCOPED_TRACE(e.name + " as seen by connection " + std::to_string(c->connectionId()));
            PlayerStat* p = c->playerOf(e.owner->connectionId());
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->_playerName.value(), e.name);
            EXPECT_EQ(p->_playerRole.value(), e.role);
            expectShows(avatarOf(*p), e.look);
            // The name tag shows the synchronised name on every copy.
            ASSERT_NE(p->_textName, nullptr);
            EXPECT_EQ(p->_textName->text, e.name);
        }
    }
    // The client's own copy of the role: a lecturer's arrives through its own request, a guest makes none.
    EXPECT_EQ(lecturerClient.own()->_playerRoleClient, "Dosen");
    EXPECT_EQ(studentClient.own()->_playerRoleClient, "Murid");
    EXPECT_EQ(guestClient.own()->_playerRoleClient, "");
    // The server's copies move only by the transform sync: their character capsule is gone. On the
    // clients only the own body's capsule collides; remote bodies are placed by the sync alone.
    for (auto& e : expected)
        EXPECT_EQ(server.playerOf(e.owner->connectionId())->gameObject().GetComponent<CharacterController>(), nullptr);
    for (auto* c : clients())
        for (auto* p : c->players()) {
            auto* capsule = p->gameObject().GetComponent<CharacterController>();
            ASSERT_NE(capsule, nullptr);
            EXPECT_EQ(capsule->enabled(), p == c->own());
        }
    // Only the owner's copy has its camera rig switched on.
    for (auto* c : clients())
        for (auto* p : c->players())
            EXPECT_EQ(p->gameObject().FindChild("CameraRig")->activeSelf(), p == c->own());
}

TEST_F(PlayerIdentityTest, LateJoinerSeesTheDressedPlayersAtOnce) {
    joinAllDressed();
    GameClient late;
    late.asGuest("Datang Belakangan");
    late.enter("Loby");
    auto all = engines();
    all.push_back(&late.engine());
    // Up to the connection, engine time runs (discovery waits 1.5 s); after it, zero-length frames only:
    // no 0.5 s rebuild after an observers call can happen, so what shows came with the objects.
    ASSERT_TRUE(stepUntil(all, [&] { return late.connected(); }, kPatience));
    ASSERT_TRUE(pumpUntil({&server.engine(), &late.engine()}, [&] {
        for (auto& e : expected)
            if (!late.playerOf(e.owner->connectionId())) return false;
        return true;
    }));
    for (auto& e : expected) {
        SCOPED_TRACE(e.name);
        PlayerStat* p = late.playerOf(e.owner->connectionId());
        EXPECT_EQ(p->_playerName.value(), e.name);
        EXPECT_EQ(p->_playerRole.value(), e.role);
        expectShows(avatarOf(*p), e.look);
    }
}

TEST_F(PlayerIdentityTest, AChangeStillOnItsWayWhenSomebodyJoinsReachesEveryone) {
    joinAllDressed();
    PlayerStat& onServer = *server.playerOf(guestClient.connectionId());
    // The first change goes out at once and starts the 0.1 s interval; the second waits for it.
    onServer._playerName.Set("Nama Pertama");
    server.engine().Frame(0);
    onServer._playerName.Set("Nama Kedua");
    GameClient late;
    late.asGuest("Datang Belakangan");
    late.enter("Loby");
    // Only the newcomer's clock runs until it tries to connect; the server's stays, so the second
    // change is still waiting when the newcomer receives everyone's state.
    ASSERT_TRUE(stepUntil({&late.engine()}, [&] { return late.serverInfo()->isconnecting; }, kPatience));
    ASSERT_TRUE(pumpUntil({&server.engine(), &late.engine()}, [&] { return late.players().size() == 4; }));
    EXPECT_EQ(late.playerOf(guestClient.connectionId())->_playerName.value(), "Nama Kedua");
    auto all = engines();
    all.push_back(&late.engine());
    stepFor(all, 0.5);
    for (auto* c : clients()) EXPECT_EQ(c->playerOf(guestClient.connectionId())->_playerName.value(), "Nama Kedua");
}

}  // namespace
}  // namespace kampus::test
