// A lecturer (user 11) on the authoring screen of quiz 9 of module 70, against a fake kampus-api that
// holds the quiz's questions and records every write. Writes are answered success unless the test
// gives the endpoint another answer; deleting the quiz leaves the module without one.
#pragma once

#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/NotificationSystem.h"
#include "platform/media/FileBrowserPanel.h"
#include "platform/media/FileDialog.h"
#include "platform/record/Record.h"
#include "quiz/ManageQuisManager.h"
#include "tests/lms/KelasClient.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus::test {

// The fake server's state is private and reached through locking helpers, because requests are
// handled on another thread. A test sets its questions, calls openScreen, acts on the screen,
// waits with client.waitIdle and then reads what was posted. The wait matters: before it, a
// request may still be on its way.
class QuizAuthoringSchool : public ::testing::Test {
protected:
    using Texts = std::pair<std::string, std::string>;  // a dialog's title and message
    using Soal = protocol::SoalJawabanQuis;
    // One request as it arrived: the endpoint and its form fields, which tests compare as a whole.
    struct Posted {
        std::string endpoint;
        FakeForm form;
    };

    // A question with five text options and no picture; the empty last field is link_gambar.
    static Soal textSoal(const std::string& id, const std::string& soal, const std::string& benar = "b") {
        return {id, soal, "Satu", "Dua", "Tiga", "Empat", "Lima", benar, ""};
    }

private:
    // Read by the server's thread: declared before the server, changed under the lock.
    mutable std::mutex mutex_;
    // Module 70's quiz as first loaded: minimum score 70, duration 30, no questions. Writes do not
    // change it, so a reload returns the same questions until setQuestions replaces them.
    protocol::DetailQuisResponse quiz_{"success", "", "70", "30", {}};
    bool moduleHasQuiz_ = true;
    std::vector<Posted> posts_;
    // Answers set by a test, by endpoint; an endpoint without an entry gets the success reply.
    std::map<std::string, FakeReply> replies_;

protected:
    // routes() captures this and its handlers use the private state above, which therefore has to
    // exist first. The client below needs the root of the running server.
    FakeHttpServer server{routes()};
    KelasClient client{server.root(), "Dosen"};
    KelasManager& kelas = *client.kelas;
    scenes::ManageQuisPanel& screen = client.screen.manageQuiz;
    ManageQuisManager& manage = *screen.manage;

    void SetUp() override {
        client.signIn("token-dosen", "11", "Bu Sari");
        // With the in-window browser a pick opens a FileBrowserPanel inside the engine, which
        // answerDialog can find and operate.
        client.engine.service<FileDialog>().setKind(FileDialogKind::InWindow);
    }

    // The module window of module 70, then its "Kelola Kuis".
    bool openScreen() {
        // Two loads in a row: the module's answer must have arrived before the button is pressed,
        // since it names the quiz to open. False means that one of the two did not settle.
        kelas.panelManageModul->SetActive(true);
        kelas.OpenManageModul(70);
        if (!client.waitIdle()) return false;
        kelas.btnmanageQuis->GetComponent<ui::Button>()->Click();
        return client.waitIdle();
    }

    void setQuestions(std::vector<Soal> questions) {
        // Seen by the next getquisinfo.php request, so call it before openScreen or before a
        // reload.
        std::lock_guard lock(mutex_);
        quiz_.questions = std::move(questions);
    }
    // The answer every later request to `endpoint` gets.
    void answer(const std::string& endpoint, FakeReply reply) {
        // Stays in force until replaced. A set answer also suppresses the endpoint's effect, so a
        // refused deletion leaves the module's quiz in place.
        std::lock_guard lock(mutex_);
        replies_[endpoint] = std::move(reply);
    }
    // Returns copies in order of arrival, so the caller can read them without holding the lock.
    std::vector<Posted> postsTo(const std::string& endpoint) const {
        std::lock_guard lock(mutex_);
        std::vector<Posted> found;
        for (const auto& p : posts_)
            if (p.endpoint == endpoint) found.push_back(p);
        return found;
    }
    int writes() const {
        std::lock_guard lock(mutex_);
        return int(posts_.size());
    }
    int loads() const { return server.requests("getquisinfo.php"); }

    NotificationSystem& notes() { return *NotificationSystem::instance.of(client.engine); }
    Texts shown() { return {notes().ttitlePopup->text, notes().tmessagePoup->text}; }
    Texts asked() { return {notes().ttitleConfirm->text, notes().tmessageConfirm->text}; }

    // The in-window file browser the last pick opened: choose `path`, or cancel with an empty one.
    bool answerDialog(const std::string& path) {
        auto* panel = client.engine.FindObjectOfType<FileBrowserPanel>();
        // False when no browser is open, which lets a test notice that the pick did not start.
        if (!panel) return false;
        if (path.empty()) {
            panel->Cancel();
        } else {
            panel->pathField().text = path;
            panel->SubmitTypedPath();
        }
        // One frame lets the pick's result be handled before the caller checks it.
        client.engine.Frame(0);
        return true;
    }
    std::string writeFile(const std::string& name, const std::string& bytes) {
        const std::string path = (files / name).string();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    TempDir files;

private:
    // Builds the handler of a writing endpoint: record the form, then give the test's answer if
    // there is one, else run the effect and report success. The effect runs under the lock, so it
    // must not lock mutex_ itself; a std::mutex cannot be taken twice by one thread.
    FakeRoute write(const std::string& endpoint, std::function<void()> effect = {}) {
        return [this, endpoint, effect](const FakeForm& form) {
            std::lock_guard lock(mutex_);
            posts_.push_back({endpoint, form});
            const auto reply = replies_.find(endpoint);
            if (reply != replies_.end()) return reply->second;
            if (effect) effect();
            return FakeReply{200, R"({"result":"success","message":"ok"})"};
        };
    }

    std::map<std::string, FakeRoute> routes() {
        std::map<std::string, FakeRoute> r{
            {"getquisinfo.php",
             [this](const FakeForm& form) {
                 std::lock_guard lock(mutex_);
                 // Loads are recorded too, so a test can check which quiz and user they named.
                 posts_.push_back({"getquisinfo.php", form});
                 return FakeReply{200, record::encode(quiz_)};
             }},
            {"getmodulinfo.php",
             [this](const FakeForm&) {
                 std::lock_guard lock(mutex_);
                 protocol::ManageModulResponse m;
                 // Quiz id and flag both follow moduleHasQuiz_, so the first module load after a
                 // successful deletion reports no quiz.
                 m.module = {"70", "Pengantar", "", "", "", moduleHasQuiz_ ? "9" : "", moduleHasQuiz_};
                 return FakeReply{200, record::encode(m)};
             }},
            {"deletequis.php", write("deletequis.php", [this] { moduleHasQuiz_ = false; })},
        };
        for (const char* endpoint :
             {"updatequis.php", "createsoalquis.php", "updatesoalquis.php", "deletesoalquis.php", "deletegambarquis.php",
              "deleteimageoptionquis.php", "uploadimagequis.php", "uploadimageoptionquis.php", "uploadexportsoal.php"})
            r[endpoint] = write(endpoint);
        return r;
    }
};

}  // namespace kampus::test
