// The class room's whiteboard between a real scene server and real clients on a fake API: only the
// lecturer (as the server holds the role) changes material and page, and every client draws the
// page the server holds.
#include <gtest/gtest.h>

#include <fstream>

#include "classroom/WhiteboardManager.h"
#include "classroom/WhiteboardPictures.h"
#include "classroom/MateriPanelHelper.h"
#include "classroom/UploadMateriPanelHelper.h"
#include "platform/media/FileDialog.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkObject.h"
#include "protocol/ClassRoom.h"
#include "tests/net-game/GameWorld.h"
#include "tests/pdf/PdfFixtures.h"

namespace kampus::test {
namespace {

// Checks who may change the classroom board and what each client then draws. The fake API answers
// the role lookup, the upload and the two stored files, while the server and the clients run the
// real whiteboard code. The fixture joins one lecturer and one student and waits until the
// lecturer's role has arrived. A test then calls Rpc methods on a client's WhiteboardManager,
// steps the engines and reads the outcome from the server's synchronised values, the clients'
// textures and the captured log. The log is shared by all engines, so expected line counts often
// include one line per client.
constexpr const char* kLecturerToken = "token-dosen";
constexpr const char* kStudentToken = "token-mahasiswa";
// Differs from the name of the local file the tests upload, so announcing the local name would
// fail the check. It is also the route under which the fake API serves the document.
constexpr const char* kStoredName = "materi-7f3a.pdf";  // what the upload answers
constexpr const char* kBrokenName = "rusak.pdf";  // served, but not a PDF
// Pages are counted from 0, so the last index is 11.
constexpr int kPages = 12;

// The token alone decides the role: the lecturer's gives "Dosen", while any other or a missing one
// gives "Mahasiswa".
FakeReply roleOf(const FakeForm& form) {
    const auto token = form.find("token");
    const std::string role = token != form.end() && token->second == kLecturerToken ? "Dosen" : "Mahasiswa";
    return {200, R"({"result":"success","message":"","role":")" + role + R"("})"};
}

// Built from an iterator range, so zero bytes inside the PDF do not cut the string short.
std::string pdfBytes() {
    const auto bytes = pdf::test::markedDocument(kPages);
    return {bytes.begin(), bytes.end()};
}

class WhiteboardTest : public ::testing::Test {
protected:
    // The default argument lets gtest construct the fixture without parameters, while a derived
    // fixture can pass another upload status.
    explicit WhiteboardTest(int uploadStatus = 200)
        : world({{"getuserrole.php", roleOf},
                 {protocol::kUploadMateriUrl,
                  [uploadStatus](const FakeForm&) {
                      // The body reports success whatever the status is, so with 500 the HTTP
                      // status is the only sign of failure.
                      return FakeReply{uploadStatus, R"({"result":"success","message":")" + std::string(kStoredName) + R"("})"};
                  }},
                 {kStoredName, [pdf = pdfBytes()](const FakeForm&) { return FakeReply{200, pdf}; }},
                 {kBrokenName, [](const FakeForm&) { return FakeReply{200, "<html>bukan pdf</html>"}; }}},
                "RuangKelas") {
        lecturer.asAccount({"dosen@kampus.test", "Bu Dosen", "Dosen", kLecturerToken});
        student.asAccount({"mhs@kampus.test", "Mahasiswa Satu", "Mahasiswa", kStudentToken});
        // ASSERT macros return from the function and cannot be used in a constructor. A failed
        // join is reported here, but the constructor carries on.
        EXPECT_TRUE(world.joinAll({&lecturer, &student}));
        // The role arrives separately on the server and on the lecturer's own client. Without
        // waiting for both, a first request could be judged before the server knows who the
        // lecturer is.
        EXPECT_TRUE(step([&] {
            PlayerStat* own = world.server().playerOf(lecturer.connectionId());
            return own && own->_playerRole.value() == "Dosen" && lecturer.own() &&
                   lecturer.own()->_playerRoleClient == "Dosen";
        }));
        // The panels belong to the interface shown a moment after the connection stands.
        EXPECT_TRUE(step([&] { return lecturer.status()->mainUI->activeSelf() && student.status()->mainUI->activeSelf(); }));
    }

    // Steps the fixture's two clients with the server and returns false once kPatience runs out. A
    // test with a further client has to build its own engine list.
    bool step(const std::function<bool()>& done) {
        return stepUntil(world.enginesOf({&lecturer, &student}), done, kPatience);
    }
    void stepSeconds(double seconds, std::vector<GameClient*> clients) { stepFor(world.enginesOf(clients), seconds); }

    static WhiteboardManager& boardOf(Engine& engine) { return *engine.FindObjectOfType<WhiteboardManager>(true); }
    WhiteboardManager& serverBoard() { return boardOf(world.server().engine()); }
    // Builds the reference from the copy that the given client holds. This lets a student's client
    // name the lecturer's player; the client must already see that player, as the result is
    // dereferenced.
    static net::ObjectRef playerRef(GameClient& client, int connectionId) {
        return net::ObjectRef(*client.playerOf(connectionId)->gameObject().GetComponentInParent<net::NetworkObject>());
    }

    // The lecturer uploads a local file and steps until every client shows its first page.
    void uploadTwelvePages() {
        const std::string path = (dir / "kuliah-pertama.pdf").string();
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the upload reads it.
        std::ofstream(path, std::ios::binary) << pdfBytes();
        WhiteboardManager& board = boardOf(lecturer.engine());
        // Sets the path directly, which leaves the file dialog out of the upload tests.
        board.selectedFilePath = path;
        board.UploadToServer();
        // The page count on the server and a drawn texture on both clients mark the end of the
        // whole round. A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(step([&] {
            return serverBoard().MaxPage.value() == kPages && !boardOf(lecturer.engine()).tex.empty() &&
                   !boardOf(student.engine()).tex.empty();
        }));
    }

    TempDir dir;
    // Members are destroyed in reverse order, so the clients go before the world they are
    // connected to, and the temporary folder goes last.
    FakeApiWorld world;
    GameClient lecturer, student;
};

TEST_F(WhiteboardTest, AStudentChangesNeitherMaterialNorPage) {
    Log::Capture log;
    WhiteboardManager& board = boardOf(student.engine());
    board.RpcNewFile("lain.pdf", playerRef(student, student.connectionId()));
    // Naming the lecturer's player does not borrow the lecturer's role.
    board.RpcNewFile("lain.pdf", playerRef(student, lecturer.connectionId()));
    board.RpcNext();
    // Nothing is expected to change, so there is no condition to wait for. The fixed second gives
    // a wrongly accepted request time to show up.
    stepSeconds(1, {&lecturer, &student});
    // Three requests were sent but two lines are expected, so one of them is turned down without
    // this message.
    EXPECT_EQ(log.count("NOT DOSEN!"), 2);
    EXPECT_EQ(serverBoard().whiteboardName.value(), "");
    EXPECT_EQ(serverBoard().CurentPage.value(), 0);
    EXPECT_EQ(serverBoard().MaxPage.value(), 0);
}

TEST_F(WhiteboardTest, ARoomWithoutMaterialShowsTheNoMaterialPictureAfterTheStartWait) {
    // The clients joined less than the start wait ago: the board still shows what the scene set.
    stepSeconds(WhiteboardManager::kStartWait + 1, {&lecturer, &student});
    // Each client has two surfaces to check, the board in the room and the image in the panel.
    for (GameClient* c : {&lecturer, &student}) {
        WhiteboardManager& board = boardOf(c->engine());
        EXPECT_EQ(board.papanRenderer->texture, classroom::kNoMateriPicture);
        EXPECT_EQ(board.papanPanelImg->texture, classroom::kNoMateriPicture);
    }
}

TEST_F(WhiteboardTest, TheLecturersUploadIsAnnouncedUnderTheStoredNameAndTurnsPagesForEveryone) {
    Log::Capture log;
    uploadTwelvePages();
    EXPECT_EQ(serverBoard().whiteboardName.value(), kStoredName);
    EXPECT_EQ(boardOf(lecturer.engine()).txtWaitingUpload->text, "<color=green>(Last Upload Succes)");
    EXPECT_EQ(serverBoard().CurentPage.value(), 0);
    // A student's count is refused; the lecturer's stands.
    boardOf(student.engine()).RpcSetPageMax(3, playerRef(student, student.connectionId()));
    stepSeconds(1, {&lecturer, &student});
    EXPECT_EQ(serverBoard().MaxPage.value(), kPages);

    WhiteboardManager& board = boardOf(lecturer.engine());
    // Eleven steps from page 0 lead to index 11, the last of twelve pages.
    for (int i = 0; i < kPages - 1; ++i) board.RpcNext();
    ASSERT_TRUE(step([&] { return log.contains("Update PDF Page:11"); }));
    EXPECT_EQ(serverBoard().CurentPage.value(), kPages - 1);
    // One more at the last page stays there and draws it again.
    const int drawnLast = log.count("Update PDF Page:11");
    board.RpcNext();
    // Counted from drawnLast because the page has already been drawn before this request.
    ASSERT_TRUE(step([&] { return log.count("Update PDF Page:11") >= drawnLast + 2; }));  // both clients
    EXPECT_EQ(serverBoard().CurentPage.value(), kPages - 1);

    // Fourteen steps back from page 11 are three more than needed, so the surplus must stop at 0
    // and not go negative.
    for (int i = 0; i < kPages + 2; ++i) board.RpcPrev();
    // The capture began before the upload, so earlier drawings of the first page count towards the
    // four. The text cannot match page 10, whose number begins with 1.
    ASSERT_TRUE(step([&] { return log.count("Update PDF Page:0") >= 4; }));
    stepSeconds(1, {&lecturer, &student});
    EXPECT_EQ(serverBoard().CurentPage.value(), 0);
    EXPECT_EQ(boardOf(student.engine()).CurentPage.value(), 0);
}

TEST_F(WhiteboardTest, ALateJoinerShowsTheCurrentPageAfterTheStartWait) {
    uploadTwelvePages();
    for (int i = 0; i < 3; ++i) boardOf(lecturer.engine()).RpcNext();
    // The server must hold page 3 before the newcomer enters, so that it receives the page as
    // existing state and not as a turn it witnessed.
    ASSERT_TRUE(step([&] { return serverBoard().CurentPage.value() == 3; }));

    Log::Capture log;
    GameClient late;
    // Shares the first student's token, which is enough because the fake role lookup looks at
    // nothing else.
    late.asAccount({"mhs2@kampus.test", "Mahasiswa Dua", "Mahasiswa", kStudentToken});
    late.enter("RuangKelas");
    const auto all = world.enginesOf({&lecturer, &student, &late});
    // boardOf dereferences what it finds, so the board must exist in the new client's scene as
    // well as the connection.
    ASSERT_TRUE(stepUntil(all, [&] { return late.connected() && late.engine().FindObjectOfType<WhiteboardManager>(true); },
                          kPatience));
    WhiteboardManager& board = boardOf(late.engine());
    // Stops a second short of the start wait, where the board must still be empty; the next wait
    // then covers the rest.
    stepFor(all, WhiteboardManager::kStartWait - 1);
    EXPECT_TRUE(board.tex.empty());  // still waiting
    ASSERT_TRUE(stepUntil(all, [&] { return !board.tex.empty(); }, kPatience));
    EXPECT_EQ(board.CurentPage.value(), 3);
    EXPECT_EQ(board.papanRenderer->texture, board.tex);
    // The newcomer opened the document too, and that must leave the server's page count as it was.
    EXPECT_EQ(serverBoard().MaxPage.value(), kPages);
}

TEST_F(WhiteboardTest, ThePagePanelShowsPageButtonsOnlyToALecturerWithADocument) {
    MateriPanelHelper& lecturerPanel = *boardOf(lecturer.engine()).materiPanelHelper;
    lecturerPanel.Open();
    EXPECT_TRUE(lecturerPanel.panel->activeSelf());
    EXPECT_FALSE(lecturerPanel.btnNext->activeSelf());  // no document yet
    lecturerPanel.Close();

    uploadTwelvePages();
    // The panel was closed before the upload and is opened again, so the buttons are read from an
    // opening that finds a document.
    lecturerPanel.Open();
    EXPECT_TRUE(lecturerPanel.btnNext->activeSelf());
    EXPECT_TRUE(lecturerPanel.btnPrev->activeSelf());
    MateriPanelHelper& studentPanel = *boardOf(student.engine()).materiPanelHelper;
    studentPanel.Open();
    EXPECT_TRUE(studentPanel.panel->activeSelf());
    // The document is loaded on the student's client as well, so the missing button comes from the
    // role.
    EXPECT_FALSE(studentPanel.btnNext->activeSelf());
}

// One frame with `key` gone down in it.
void pressKey(GameClient& client, Key key) {
    // Several engines share the process, so this client's engine is made the current one before
    // its frames are run by hand.
    client.engine().MakeCurrent();
    client.engine().input().press(key);
    client.engine().Frame(1.0 / 30);
    client.engine().input().release(key);
    // The second frame sees the key released, so a later call counts as a new press.
    client.engine().Frame(1.0 / 30);
}

TEST_F(WhiteboardTest, KeyOShowsTheRoomsCodeAndPasswordToTheLecturerOnly) {
    // Both clients store the same code and password. The student's empty text below is thus due to
    // the role and not to missing values.
    for (GameClient* c : {&lecturer, &student}) {
        c->engine().prefs().SetString("room_meet_code", "K-4821");
        c->engine().prefs().SetString("room_meet_pw", "pw-77");
    }
    UploadMateriPanelHelper& studentPanel = *boardOf(student.engine()).uploadMateriPanelHelper;
    pressKey(student, Key::O);
    EXPECT_FALSE(studentPanel.panel->activeSelf());
    EXPECT_EQ(studentPanel.textroomId->text, "");

    UploadMateriPanelHelper& panel = *boardOf(lecturer.engine()).uploadMateriPanelHelper;
    // With text focus set, the same key press by the same lecturer must do nothing; after the
    // focus is cleared it opens the panel.
    lecturer.engine().input().setTextFocus(true);  // typing an "o" in the chat
    pressKey(lecturer, Key::O);
    EXPECT_FALSE(panel.panel->activeSelf());
    lecturer.engine().input().setTextFocus(false);
    pressKey(lecturer, Key::O);
    EXPECT_TRUE(panel.panel->activeSelf());
    EXPECT_EQ(panel.textroomId->text, "Classroom Code:K-4821");
    EXPECT_EQ(panel.textroomPw->text, "Classroom Password:pw-77");
    panel.Close();
    EXPECT_FALSE(panel.panel->activeSelf());
}

TEST_F(WhiteboardTest, KeyPOpensThePagePanelForEveryone) {
    // Pressed by the student, the one without the lecturer's role, which shows that this key is
    // not restricted.
    pressKey(student, Key::P);
    EXPECT_TRUE(boardOf(student.engine()).materiPanelHelper->panel->activeSelf());
}

TEST_F(WhiteboardTest, TheClassRoomReconnectStopsListeningToTheFileDialog) {
    lecturer.engine().service<FileDialog>().setKind(FileDialogKind::InWindow);
    WhiteboardManager& board = boardOf(lecturer.engine());
    board.OpenFile();
    EXPECT_TRUE(board.listeningToFileDialog());
    Log::Capture log;
    // Called directly, so the connection itself stays up and the effect can be checked without
    // stepping.
    lecturer.status()->resetWhiteboard();  // what the status's class-room reconnect runs
    EXPECT_FALSE(board.listeningToFileDialog());
    EXPECT_TRUE(log.contains("Reseting Instance"));
}

TEST_F(WhiteboardTest, AMaterialThatCannotBeFetchedShowsTheNoMaterialPicture) {
    Log::Capture log;
    // Announced by the lecturer but missing from the uploads folder.
    boardOf(lecturer.engine()).RpcNewFile("hilang.pdf", playerRef(lecturer, lecturer.connectionId()));
    ASSERT_TRUE(step([&] { return serverBoard().whiteboardName.value() == "hilang.pdf"; }));
    WhiteboardManager& board = boardOf(student.engine());
    // The downloading picture is awaited first because the no-material picture may already be
    // showing from before the announcement. Waiting for that one straight away could succeed
    // without any download having been tried.
    ASSERT_TRUE(step([&] { return board.papanRenderer->texture == classroom::kDownloadingPicture; }));
    ASSERT_TRUE(step([&] { return board.papanRenderer->texture == classroom::kNoMateriPicture; }));
    EXPECT_EQ(board.papanPanelImg->texture, classroom::kNoMateriPicture);
    EXPECT_FALSE(board.hasValidDocument());
}

TEST_F(WhiteboardTest, BytesThatAreNoPdfAreNeverDrawn) {
    Log::Capture log;
    boardOf(lecturer.engine()).RpcNewFile(kBrokenName, playerRef(lecturer, lecturer.connectionId()));
    // One line per client gives two. The page request below makes both try again, which brings the
    // count to four.
    ASSERT_TRUE(step([&] { return log.count("Pdf document Not Valid") >= 2; }));  // both clients
    boardOf(lecturer.engine()).RpcNext();
    ASSERT_TRUE(step([&] { return log.count("Pdf document Not Valid") >= 4; }));
    EXPECT_TRUE(boardOf(student.engine()).tex.empty());
    EXPECT_FALSE(log.contains("Update PDF Page:"));
    EXPECT_EQ(serverBoard().MaxPage.value(), 1);  // no page count came from a document that did not open
}

class FailedUploadTest : public WhiteboardTest {
protected:
    // Passes 500 as the upload status; everything else in the world is the same as in the base
    // fixture.
    FailedUploadTest() : WhiteboardTest(500) {}
};

TEST_F(FailedUploadTest, AFailedUploadSaysSoAndGivesTheButtonsBack) {
    const std::string path = (dir / "kuliah.pdf").string();
    std::ofstream(path, std::ios::binary) << pdfBytes();
    WhiteboardManager& board = boardOf(lecturer.engine());
    board.selectedFilePath = path;
    board.UploadToServer();
    // No engine has been stepped since the call, so the waiting text and the hidden button must be
    // set by UploadToServer itself, before any reply.
    EXPECT_EQ(board.txtWaitingUpload->text, "(Uploading..)");
    EXPECT_FALSE(board.btnSelect->activeSelf());
    ASSERT_TRUE(step([&] { return board.txtWaitingUpload->text == "<color=red>(Last Upload Failed)"; }));
    EXPECT_TRUE(board.btnSelect->activeSelf());
    EXPECT_TRUE(board.btnUpload->activeSelf());
    EXPECT_FALSE(board.materiPanelHelper->btnNext->activeSelf());
    // Gives a wrongly sent announcement time to reach the server, whose material name must remain
    // empty.
    stepSeconds(1, {&lecturer, &student});
    EXPECT_EQ(serverBoard().whiteboardName.value(), "");
}

}  // namespace
}  // namespace kampus::test
