// Travelling between the world scenes: every scene has its own server, and a client that takes the
// travel bar or walks into a gate ends in the destination connected to that scene's server, and can
// come back. duzov's invitation checks the account and, while no mini-game exists, says it is coming.
#include <gtest/gtest.h>

#include "npc/GPTManager.h"
#include "platform/physics/CharacterController.h"
#include "player/UIClickable3D.h"

#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "npc/DialogManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Log.h"
#include "scenes/SceneBuilders.h"
#include "scenes/WorldTravel.h"
#include "tests/net-game/GameWorld.h"
#include "tests/net-game/ServerPort.h"

namespace kampus::test {
namespace {

// Runs the client of the world scenes against one real server per scene and checks that travel
// ends in the right scene on the right server. The constructor writes a directory file, hands it
// to the API, starts a server on each port the file names and signs a guest in; the tests then
// enter a scene and step all engines together. Members are built in declaration order, and that
// order matters: the directory and port map come before the API, whose start-up arguments fill
// them, and the servers need the finished port map. Travel, by button or by gate, leaves its
// destination in the targetScene preference, which the tests read back.
class WorldTravelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        registerNetGameScenes();
        SceneRegistry::add("Buanamain", scenes::BuildBuanamain);
        SceneRegistry::add("LoaderScene", scenes::BuildLoaderScene);
    }

    // writeDirectory() runs while the API member is being built, so every port is already picked
    // when the body starts the servers. A scene absent from the map would make at() throw.
    WorldTravelTest() : api({"--password-cost", "minimal", "--servers", writeDirectory()}) {
        for (const auto& scene : scenes::WorldScenes())
            servers.emplace(scene, std::make_unique<SceneServer>(scene, ports.at(scene)));
        client.asGuest("Pengembara");
    }

    // The directory: each world scene on a server of its own.
    std::string writeDirectory() {
        nlohmann::json directory = nlohmann::json::object();
        for (const auto& scene : scenes::WorldScenes()) {
            ports[scene] = freeServerPort();
            // The extra braces make a list holding one server entry, and the port goes in as text,
            // not as a number.
            directory[scene] = {{{"ip", "127.0.0.1"}, {"port", std::to_string(ports[scene])}}};
        }
        const std::string path = (dir / "servers.json").string();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the path reaches the API.
        std::ofstream(path) << directory.dump();
        return path;
    }

    // Servers and client share no loop of their own here; a wait that left one of them out would
    // stall the connection it is waiting for.
    std::vector<Engine*> engines() {
        std::vector<Engine*> all;
        for (auto& [scene, server] : servers) all.push_back(&server->engine());
        all.push_back(&client.engine());
        return all;
    }
    int playersOn(const std::string& scene) { return servers.at(scene)->manager().server().clientCount(); }

    // In `scene`, connected to its server and to no other, with the interface up.
    bool arrivedIn(const std::string& scene) {
        // Scene, connection and own player are checked first, so the status object is read only
        // once the client has fully joined. The head counts make the wait cover the departure too:
        // going from Buanamain to Loby, it holds until Loby counts 1 and Buanamain is back to 0.
        return stepUntil(engines(), [&] {
            if (client.engine().scenes().activeSceneName() != scene || !client.connected() || !client.own()) return false;
            for (const auto& other : scenes::WorldScenes())
                if (playersOn(other) != (other == scene ? 1 : 0)) return false;
            return client.status()->mainUI->activeSelf();
        }, kPatience);
    }
    // False means that the button is missing or that it did not take the click, so callers assert
    // the result.
    bool pressTravel(const std::string& destination) {
        GameObject* button = client.engine().Find("Travel " + destination);
        return button && button->GetComponent<ui::Button>()->Click();
    }

    TempDir dir;
    std::map<std::string, int> ports;
    GameApi api;
    std::map<std::string, std::unique_ptr<SceneServer>> servers;
    // Declared last and therefore destroyed first, while the servers and the API still exist.
    GameClient client;
};

class TravelBarTest : public WorldTravelTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TravelBarTest, TheTravelBarLeadsThereThroughTheLoaderAndBack) {
    const std::string destination = GetParam();
    client.enter("Buanamain");
    ASSERT_TRUE(arrivedIn("Buanamain"));

    // Capturing starts after the first arrival, so the check at the end covers just the trip out
    // and the trip back.
    Log::Capture log;
    ASSERT_TRUE(pressTravel(destination));
    // A short step, so that the client is seen in the loader before it moves on to the
    // destination.
    stepFor(engines(), 0.1);
    EXPECT_EQ(client.engine().scenes().activeSceneName(), "LoaderScene");
    EXPECT_EQ(client.engine().prefs().GetString("targetScene", ""), destination);
    ASSERT_TRUE(arrivedIn(destination));
    // Compares the whole form, so an additional field would fail as well as a wrong scene.
    EXPECT_EQ(client.serverInfo()->currentRequest.form, (Form{{"scene", destination}}))
        << "the destination asks the directory for its own server";

    ASSERT_TRUE(pressTravel("Buanamain")) << "every other scene has the way back";
    ASSERT_TRUE(arrivedIn("Buanamain"));
    EXPECT_FALSE(log.contains("couldn't be loaded"));
}

INSTANTIATE_TEST_SUITE_P(Destinations, TravelBarTest, ::testing::Values("Loby", "Dalam Gedung", "TamblinStudio"),
                         [](const auto& info) {
                             // Test names may not contain spaces, so "Dalam Gedung" becomes
                             // "DalamGedung" here, while the parameter itself keeps the space
                             // because it is the scene's name.
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

// Checks each ordered pair of scenes, including a scene with itself, where both the button and the
// gate have to be absent.
TEST_F(WorldTravelTest, EveryWorldSceneOffersEveryOtherOne) {
    for (const auto& here : scenes::WorldScenes()) {
        SCOPED_TRACE(here);
        client.enter(here);
        // One frame of zero length lets the entered scene run before it is searched; no arrival is
        // awaited, since only the scene's objects matter.
        client.engine().Frame(0);
        for (const auto& there : scenes::WorldScenes()) {
            auto* status = client.status();
            ASSERT_TRUE(status);
            GameObject* bar = status->mainUI->FindDescendant("Travel " + there);
            GameObject* gate = client.engine().Find("Portal " + there);
            EXPECT_EQ(bar != nullptr, there != here) << "travel button to " << there;
            EXPECT_EQ(gate != nullptr, there != here) << "gate to " << there;
        }
    }
}

TEST_F(WorldTravelTest, WalkingIntoAGateTravelsToItsScene) {
    client.enter("Buanamain");
    ASSERT_TRUE(arrivedIn("Buanamain"));
    stepFor(engines(), 1.0);  // the spawn move is done
    GameObject* gate = client.engine().Find("Portal Loby");
    ASSERT_TRUE(gate);
    GameObject& body = client.own()->gameObject();
    // The doorway is a trigger volume: it meets the body's capsule, which the owner's controller has.
    if (!body.GetComponentInChildren<CharacterController>())
        body.AddComponent<CharacterController>().center = {0, 1, 0};
    // Both positions share the gate's x and the same height and differ only in depth: at 3 the
    // body stands clear of the doorway, at 0.5 it is inside. The first stop proves that nearness
    // alone does not start the journey.
    body.SetPosition(gate->position() + Vec3{0, -1.5f, 3});
    stepFor(engines(), 0.2);
    EXPECT_EQ(client.engine().scenes().activeSceneName(), "Buanamain") << "standing in front of the gate";
    body.SetPosition(gate->position() + Vec3{0, -1.5f, 0.5f});
    stepFor(engines(), 0.1);
    EXPECT_EQ(client.engine().prefs().GetString("targetScene", ""), "Loby");
    ASSERT_TRUE(arrivedIn("Loby"));
}

struct InvitationCase {
    // Becomes the test's suffix, so it has to be a valid identifier part without spaces.
    const char* name;
    bool guest;
    bool choices;  // the account speech asks; the guest one only explains
};

// The plain TEST_F cases below share this fixture for its helpers; they have no parameter and must
// not call GetParam().
class DuzovTest : public WorldTravelTest, public ::testing::WithParamInterface<InvitationCase> {
protected:
    // Looked up afresh on each call, so no reference outlives a scene change. The result is
    // dereferenced unchecked: call it only in a scene that has a dialogue box.
    DialogManager& box() { return *client.engine().FindObjectOfType<DialogManager>(true); }
    // Has to find hidden choices too, because the guest case asks whether ChoiceYes is inactive.
    ui::Button& choice(const char* name) { return *box().dialogUI->FindDescendant(name)->GetComponent<ui::Button>(); }
    bool typedOut() {
        // Both conditions are needed: a box that has not begun to speak is not playing either, but
        // its text is still empty.
        return stepUntil(engines(), [&] { return !box().isplaying && box().tDialog->text.size() > 0; }, 30);
    }
};

TEST_P(DuzovTest, TheInvitationChecksTheAccountFirst) {
    client.session().isGuest = GetParam().guest;
    // Guests get a name as well, so the guest flag alone separates the two cases.
    client.session().fullname = "Ketut Akun";
    client.enter("Buanamain");
    ASSERT_TRUE(arrivedIn("Buanamain"));
    GameObject* talk = client.engine().Find("TalkDuzov");
    ASSERT_TRUE(talk && talk->GetComponent<ui::Button>()->Click());
    ASSERT_TRUE(typedOut());
    EXPECT_EQ(box().tName->text, "duzov");
    EXPECT_EQ(choice("ChoiceYes").gameObject().activeInHierarchy(), GetParam().choices);
    // The match has to agree in both directions: guests must hear "akun" and account holders must
    // not. The search is case-sensitive, so the "Akun" in the session's name would not count.
    EXPECT_EQ(box().tDialog->text.find("akun") != std::string::npos, GetParam().guest)
        << "guests hear why the event needs an account";
}

INSTANTIATE_TEST_SUITE_P(Sessions, DuzovTest,
                         ::testing::Values(InvitationCase{"Guest", true, false}, InvitationCase{"Account", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking up to the characters and using them does what their buttons on the action bar do.
TEST_F(DuzovTest, UsingTheCharactersInTheWorldOpensTheirOffers) {
    client.session().isGuest = false;
    client.session().fullname = "Ketut Akun";
    client.enter("Buanamain");
    ASSERT_TRUE(arrivedIn("Buanamain"));
    auto* duzov = client.engine().Find("duzov")->GetComponent<UIClickable3D>();
    ASSERT_TRUE(duzov);
    EXPECT_EQ(duzov->_interactToolip(), "Bicara dengan duzov");
    // Calls the interaction directly, so neither distance nor pointer plays a part.
    duzov->Interact();
    ASSERT_TRUE(typedOut());
    EXPECT_EQ(box().tName->text, "duzov");
    EXPECT_TRUE(choice("ChoiceYes").gameObject().activeInHierarchy()) << "the account speech asks";

    auto* assistant = client.engine().Find("Asisten")->GetComponent<UIClickable3D>();
    ASSERT_TRUE(assistant);
    EXPECT_EQ(assistant->_interactToolip(), "Tanya Asisten");
    auto* questions = client.engine().FindObjectOfType<GPTManager>(true);
    ASSERT_TRUE(questions);
    // Without this check, a panel that was open from the start would pass the last one.
    EXPECT_FALSE(questions->gameObject().activeInHierarchy());
    assistant->Interact();
    EXPECT_TRUE(questions->gameObject().activeInHierarchy()) << "the question panel opens";
}

TEST_F(DuzovTest, YesSaysTheGameIsComingAndEndsTheDialogueCleanly) {
    client.session().isGuest = false;
    client.session().fullname = "Ketut Akun";
    client.enter("Buanamain");
    ASSERT_TRUE(arrivedIn("Buanamain"));
    ASSERT_TRUE(client.engine().Find("TalkDuzov")->GetComponent<ui::Button>()->Click());
    ASSERT_TRUE(typedOut());
    // Starts after the opening speech, so the log scan at the end sees only what answering causes.
    Log::Capture log;
    ASSERT_TRUE(choice("ChoiceYes").Click());
    // Looks at the choice's own flag, so it must have been switched off itself and not just hidden
    // along with its parent.
    EXPECT_FALSE(choice("ChoiceNo").gameObject().activeSelf());
    ASSERT_TRUE(typedOut());
    EXPECT_EQ(box().tDialog->text, "Permainan segera hadir.");
    ASSERT_TRUE(stepUntil(engines(), [&] { return !box().dialogUI->activeSelf(); }, 3)) << "the box closes by itself";
    // Steps on after the box has closed, so that a late scene change, disconnect or logged error
    // would still show.
    stepFor(engines(), 1);
    EXPECT_EQ(client.engine().scenes().activeSceneName(), "Buanamain");
    EXPECT_TRUE(client.connected());
    EXPECT_TRUE(client.status()->mainUI->activeSelf()) << "the world's interface is back";
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        EXPECT_EQ(line.find("couldn't"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace kampus::test
