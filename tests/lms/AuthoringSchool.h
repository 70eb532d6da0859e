// A lecturer's class screen against a small fake school: class TI A (id 5, the lecturer's, with the
// subjects Basis Data (id 7, no minimum, unpublished) and Jaringan (id 8, minimum 5, published)) and
// class TI B (id 6). Modules, module details and members are the test's to set; every write is
// recorded and answered success unless the test gives the endpoint another answer.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/NotificationSystem.h"
#include "core/NotificationSystem2.h"
#include "platform/media/FileBrowserPanel.h"
#include "platform/media/FileDialog.h"
#include "platform/ui/RichText.h"
#include "tests/lms/KelasClient.h"
#include "tests/support/FakeHttpServer.h"

namespace kampus::test {

class AuthoringSchool : public ::testing::Test {
protected:
    using json = nlohmann::json;
    using Texts = std::pair<std::string, std::string>;  // a dialog's title and message
    struct Posted {
        std::string endpoint;
        FakeForm form;
    };

private:
    // Read by the server's thread: declared before the server, changed under the lock.
    mutable std::mutex mutex_;
    std::vector<Posted> posts_;
    std::map<std::string, int> moduleCount{{"7", 2}, {"8", 5}};
    std::map<std::string, json> modulInfo;
    int muridCount = 2;
    std::map<std::string, FakeReply> writeReply;

protected:
    FakeHttpServer server{routes()};
    KelasClient client{server.root(), "Dosen"};
    KelasManager& kelas = *client.kelas;

    void SetUp() override {
        client.signIn("token-dosen", "11", "Bu Sari");
        client.engine.service<FileDialog>().setKind(FileDialogKind::InWindow);
        ASSERT_TRUE(client.join(0));
        client.screen.openDetail->Click();
        ASSERT_TRUE(client.waitIdle());
    }

    // Presses the subject card `index` of the class detail and waits for its modules.
    bool openSubject(int index) {
        kelas.tempcardmaterinew.at(std::size_t(index))->GetComponentInChildren<ui::Button>()->Click();
        return client.waitIdle();
    }
    void setModulInfo(const std::string& id, json detail) {
        std::lock_guard lock(mutex_);
        modulInfo[id] = std::move(detail);
    }
    bool openModul(const std::string& id, json detail) {
        setModulInfo(id, std::move(detail));
        kelas.OpenManageModul(std::stoi(id));
        return client.waitIdle();
    }

    void setModules(const std::string& subject, int count) {
        std::lock_guard lock(mutex_);
        moduleCount[subject] = count;
    }
    void setMurid(int count) {
        std::lock_guard lock(mutex_);
        muridCount = count;
    }
    // The answer every later write to `endpoint` gets.
    void answer(const std::string& endpoint, FakeReply reply) {
        std::lock_guard lock(mutex_);
        writeReply[endpoint] = std::move(reply);
    }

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

    NotificationSystem& notes() { return *NotificationSystem::instance.of(client.engine); }
    // A name as the screen's texts carry it (rich text cannot come from a name).
    static std::string esc(const std::string& name) { return ui::escapeRichText(name); }
    Texts shown() {
        return {notes().ttitlePopup->text, notes().tmessagePoup->text};
    }
    Texts asked() {
        return {notes().ttitleConfirm->text, notes().tmessageConfirm->text};
    }
    NotificationSystem2& notes2() { return *NotificationSystem2::instance.of(client.engine); }

    // The in-window file browser the last pick opened: choose `path`, or cancel with an empty one.
    bool answerDialog(const std::string& path) {
        auto* panel = client.engine.FindObjectOfType<FileBrowserPanel>();
        if (!panel) return false;
        if (path.empty()) {
            panel->Cancel();
        } else {
            panel->pathField().text = path;
            panel->SubmitTypedPath();
        }
        client.engine.Frame(0);
        return true;
    }

    static json modulesOf(const std::string& subject, int count) {
        json modules = json::array();
        for (int i = 0; i < count; ++i)
            modules.push_back({{"id_modul", subject + std::to_string(i)}, {"nama_modul", "Modul " + std::to_string(i + 1)}});
        return json{{"minimum_modules", 3}, {"modules", modules}};
    }

private:

    FakeRoute write(const std::string& endpoint, std::function<void(const FakeForm&)> effect = {}) {
        return [this, endpoint, effect](const FakeForm& form) {
            std::lock_guard lock(mutex_);
            posts_.push_back({endpoint, form});
            const auto reply = writeReply.find(endpoint);
            if (reply != writeReply.end()) return reply->second;
            if (effect) effect(form);
            return FakeReply{200, R"({"result":"success","message":"ok"})"};
        };
    }

    std::map<std::string, FakeRoute> routes() {
        std::map<std::string, FakeRoute> r{
            {"getkelaslist.php",
             [](const FakeForm&) {
                 return FakeReply{200, R"({"kelas":[{"id_kelas":5,"nama_kelas":"TI A"},{"id_kelas":6,"nama_kelas":"TI B"}]})"};
             }},
            {"getkelasdetail.php",
             [](const FakeForm&) {
                 const json subjects = json::array(
                     {{{"id_materi", "7"}, {"nama_materi", "Basis Data"}, {"deskripsi_materi", "Relasi dan SQL"},
                       {"published", false}, {"minimum_modul", 0}},
                      {{"id_materi", "8"}, {"nama_materi", "Jaringan"}, {"published", true}, {"minimum_modul", 5}}});
                 return FakeReply{200, json{{"nama_kelas", "TI A"}, {"jumlah_murid", "2"}, {"materials", subjects}}.dump()};
             }},
            {"getlistmoduldikelas.php",
             [this](const FakeForm& form) {
                 std::lock_guard lock(mutex_);
                 const std::string subject = form.at("materikelas_id");
                 return FakeReply{200, modulesOf(subject, moduleCount[subject]).dump()};
             }},
            {"getmodulinfo.php",
             [this](const FakeForm& form) {
                 std::lock_guard lock(mutex_);
                 const auto it = modulInfo.find(form.at("id"));
                 return it == modulInfo.end() ? FakeReply{500, ""} : FakeReply{200, json{{"module", it->second}}.dump()};
             }},
            {"getlistmuridkelas.php",
             [this](const FakeForm&) {
                 std::lock_guard lock(mutex_);
                 json users = json::array();
                 for (int i = 0; i < muridCount; ++i)
                     users.push_back({{"user_id", std::to_string(40 + i)}, {"username", "murid" + std::to_string(i)}});
                 return FakeReply{200, json{{"users", users}}.dump()};
             }},
            {"addmodulkelas.php", write("addmodulkelas.php", [this](const FakeForm& f) { ++moduleCount[f.at("materikelas_id")]; })},
            {"createquis.php", write("createquis.php", [this](const FakeForm&) {
                 // One quiz per module: the next request is refused.
                 writeReply["createquis.php"] = {200, R"({"result":"failed","message":"Quis sudah ada"})"};
             })},
        };
        for (const char* endpoint :
             {"addmaterikelas.php", "updatematerikelas.php", "publishmateri.php", "deletematerikelas.php", "copymapel.php",
              "updatemodulkelas.php", "setlinkyoutubemodul.php", "deletemodulkelas.php", "uploadmateripdf.php",
              "batchaddmuridkelas.php", "addmuridkelas.php", "removemuridkelas.php"})
            r[endpoint] = write(endpoint);
        return r;
    }
};

}  // namespace kampus::test
