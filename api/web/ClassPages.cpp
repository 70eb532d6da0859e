/*
 * Serves a lecturer's class list, the form that creates a class, and the member list of one class.
 * Each handler runs inside WebAuth::signedIn, which supplies the lecturer and has already checked
 * the form token of a post. A class id taken from a query goes through taughtClass before anything
 * about that class is shown.
 */
#include "api/web/ClassPages.h"

#include "api/accounts/AccountRules.h"
#include "api/web/Html.h"

namespace kampus::api::web {
namespace {

// Draws both the plain page and the answer to a refused post: an empty `problem` gives status 200,
// otherwise the text stands above the form and the status is 400.
httplib::Response classList(LearningService& learning, const Lecturer& lecturer, std::string_view problem) {
    std::string body = "<h1>Kelas saya</h1>\n<section>\n";
    std::string rows;
    for (const auto& c : learning.classes().classesOf(lecturer.user.id)) {
        // Holds the list to this lecturer's own classes, whatever else the call returns.
        if (c.lecturerId != lecturer.user.id) continue;
        const std::string id = std::to_string(c.id);
        rows += "<tr><td>" + escape(c.name) + "</td><td>" + std::to_string(learning.classes().memberCount(c.id)) +
                "</td><td><a href=\"" + kMembersPage + "?id=" + id + "\">Anggota</a> &middot; <a href=\"" +
                protocol::kProgressMateriKelasPage + "?id=" + id + "&amp;name=" + escape(urlEncode(c.name)) +
                "\">Kemajuan</a></td></tr>\n";
    }
    // The rows are built before the table, so an empty list becomes a sentence instead of a table
    // with only a header.
    if (rows.empty()) {
        body += "<p class=\"muted\">Anda belum mengajar kelas apa pun.</p>\n";
    } else {
        body += "<table>\n<thead><tr><th>Nama kelas</th><th>Murid</th><th></th></tr></thead>\n<tbody>\n" + rows +
                "</tbody>\n</table>\n";
    }
    body += "</section>\n<section>\n<h2>Buat kelas baru</h2>\n";
    if (!problem.empty()) body += "<p class=\"problem\" role=\"alert\">" + escape(problem) + "</p>\n";
    body += "<form method=\"post\" action=\"" + std::string(kClassesPage) + "\">\n" + formTokenField(lecturer) +
            "\n<label for=\"name\">Nama kelas</label>\n<input type=\"text\" id=\"name\" name=\"name\" required>\n"
            "<div><button type=\"submit\">Buat kelas</button></div>\n</form>\n</section>";
    auto res = lecturerPage(lecturer, "Kelas saya", body);
    // lecturerPage answers 200, so the status is changed afterwards.
    if (!problem.empty()) res.status = 400;
    return res;
}

// Does no ownership check itself: the caller must pass a class that came from taughtClass for this
// lecturer.
httplib::Response memberList(LearningService& learning, AccountService& accounts, const Lecturer& lecturer,
                             const ClassInfo& info) {
    std::string body = "<h1>Anggota kelas " + escape(info.name) + "</h1>\n<section>\n";
    const auto members = learning.classes().members(info.id);
    if (members.empty()) {
        body += "<p class=\"muted\">Kelas ini belum memiliki murid.</p>\n";
    } else {
        body += "<table>\n<thead><tr><th>Nama</th><th>E-mail / nama pengguna</th><th>NIS</th></tr></thead>\n<tbody>\n";
        for (const auto& m : members) {
            // E-mail and NIS come from the account, the name and user name from the membership. If
            // the account is not found, the student is still listed with those two cells empty.
            const auto user = accounts.findById(m.userId);
            const std::string email = user ? user->email : "";
            const std::string nis = user ? user->nipNis : "";
            body += "<tr><td>" + escape(m.fullName) + "</td><td>" + escape(email) + " / " + escape(m.username) +
                    "</td><td>" + escape(nis) + "</td></tr>\n";
        }
        body += "</tbody>\n</table>\n";
    }
    body += "</section>";
    return lecturerPage(lecturer, "Anggota kelas", body);
}

}  // namespace

std::optional<ClassInfo> taughtClass(LearningService& learning, const Lecturer& lecturer, std::string_view id) {
    const auto classId = parseId(id);
    if (!classId) return std::nullopt;
    auto info = learning.classes().find(*classId);
    // The owner is compared here, so changing the id in the address does not open another
    // lecturer's class.
    if (!info || info->lecturerId != lecturer.user.id) return std::nullopt;
    return info;
}

void addClassPages(Router& router, WebAuth& auth, LearningService& learning) {
    router.getPage(kClassesPage, [&auth, &learning](const PageRequest& r) {
        // The inner lambda may capture locals by reference because signedIn runs it before
        // returning.
        return auth.signedIn(r, [&](const Lecturer& lecturer) { return classList(learning, lecturer, ""); });
    });
    router.postPage(kClassesPage, [&auth, &learning](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) {
            const std::string& name = r.form.field("name");
            // Trimming serves only this test: a name of spaces is refused, while any other name is
            // passed on as typed.
            if (trimmed(name).empty()) return classList(learning, lecturer, "Nama kelas tidak boleh kosong.");
            std::string problem;
            if (!learning.classes().createClass(name, lecturer.user.id, problem)) {
                // The lecturer sees this fixed sentence; the text createClass puts in `problem` is
                // not shown.
                return classList(learning, lecturer, "Kelas tidak dapat dibuat: nama terlalu panjang.");
            }
            // After a post, a page to load again safely.
            return redirect(kClassesPage);
        });
    });
    router.getPage(kMembersPage, [&auth, &learning](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) {
            const auto info = taughtClass(learning, lecturer, r.query.field("id"));
            if (!info) return messagePage(404, "Kelas tidak ditemukan", "Kelas ini tidak ada atau bukan kelas Anda.");
            return memberList(learning, auth.accounts(), lecturer, *info);
        });
    });
}

}  // namespace kampus::api::web
