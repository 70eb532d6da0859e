/*
 * Builds the people, classes, subjects and modules that the learning tests start from, going
 * through the services instead of writing rows. One helper creates an account and logs it in,
 * another unwraps the id a service returns, and both check their step with GoogleTest
 * expectations. The order matters: the login that is to expire comes first and the clock moves
 * around the others, then classes need their lecturers, subjects their classes and modules their
 * subjects.
 */
#include "tests/api/LearningWorld.h"

#include <chrono>

#include "api/accounts/AccountService.h"
#include "api/auth/LoginToken.h"
#include "api/learning/LearningService.h"

namespace kampus::test {
namespace {

LearningWorld::Person person(api::AccountService& accounts, const std::string& name, const std::string& role) {
    const std::string email = name + "@kampus.test";
    const std::string fullName = "Nama " + name;
    auto problem = accounts.createAccount({email, "password-" + name, name, "", fullName, role}, api::NipNis::Optional);
    EXPECT_FALSE(problem) << *problem;
    LearningWorld::Person p;
    // createAccount hands back only a problem, if there is one, so the new id is looked up by
    // e-mail.
    p.id = accounts.findByEmail(email)->id;
    p.token = accounts.login(email, "password-" + name, "127.0.0.1").token;
    p.fullName = fullName;
    EXPECT_FALSE(p.token.empty()) << name;
    return p;
}

// Since problem is a reference, its text is read after the service call has filled it in, whatever
// order the arguments are evaluated in. A missing id is reported and becomes 0.
std::int64_t must(std::optional<std::int64_t> id, const std::string& problem) {
    EXPECT_TRUE(id) << problem;
    return id.value_or(0);
}

}  // namespace

LearningWorld buildLearningWorld(ApiHarness& api) {
    auto& accounts = api.server().accounts();
    auto& learning = api.server().learning();
    LearningWorld w;
    // Logged in first, so that its login is the one that has run out when the clock moves on.
    w.expired = person(accounts, "lewat", "Murid");
    api.clock().advance(api::kLoginTokenLifetime - std::chrono::hours(1));
    w.dosen = person(accounts, "dosen", "Dosen");
    w.otherDosen = person(accounts, "dosenlain", "Dosen");
    w.murid = person(accounts, "murid", "Murid");
    w.murid2 = person(accounts, "murid2", "Murid");
    w.otherMurid = person(accounts, "muridlain", "Murid");
    w.outsider = person(accounts, "tamu", "Murid");
    // The first login is now one hour past its lifetime, while the others are only two hours old.
    api.clock().advance(std::chrono::hours(2));

    std::string problem;
    w.kelas = must(learning.classes().createClass("Kelas A", w.dosen.id, problem), problem);
    w.otherKelas = must(learning.classes().createClass("Kelas B", w.otherDosen.id, problem), problem);
    using Added = api::ClassService::AddMember;
    EXPECT_EQ(learning.classes().addMember(w.kelas, w.murid.id), Added::Added);
    EXPECT_EQ(learning.classes().addMember(w.kelas, w.murid2.id), Added::Added);
    EXPECT_EQ(learning.classes().addMember(w.kelas, w.expired.id), Added::Added);
    EXPECT_EQ(learning.classes().addMember(w.otherKelas, w.otherMurid.id), Added::Added);

    auto& subjects = learning.subjects();
    // The 0 is the minimum number of modules and the final flag is published.
    w.subject = must(subjects.addSubject({w.kelas, w.dosen.id, "Basis Data", "Tabel dan kueri", 0, "Senin 08.00", true},
                                         problem),
                     problem);
    w.hiddenSubject =
        must(subjects.addSubject({w.kelas, w.dosen.id, "Jaringan", "Belum siap", 2, "", false}, problem), problem);
    w.otherSubject =
        must(subjects.addSubject({w.otherKelas, w.otherDosen.id, "Basis Data", "", 1, "", true}, problem), problem);
    w.pdfModule = must(subjects.addModule({w.subject, "Pengantar", "Bacaan", "materi/pengantar.pdf", ""}, problem), problem);
    w.videoModule =
        must(subjects.addModule({w.subject, "Video", "Tonton", "", "https://video.kampus.test/1"}, problem), problem);
    // The last two fields are the file and the video link. With both empty there is nothing to
    // open, so this module counts as complete from the start.
    w.plainModule = must(subjects.addModule({w.subject, "Catatan", "Tanpa berkas", "", ""}, problem), problem);
    w.hiddenModule = must(subjects.addModule({w.hiddenSubject, "Rahasia", "", "materi/r.pdf", ""}, problem), problem);
    w.otherModule = must(subjects.addModule({w.otherSubject, "Lain", "", "materi/lain.pdf", ""}, problem), problem);
    return w;
}

}  // namespace kampus::test
