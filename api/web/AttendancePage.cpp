/*
 * Serves a lecturer's attendance records through one route, either as a page with all sessions or
 * as a CSV of one session. The page links to the same route with a session id and format=csv,
 * which leads to the second form. Both run inside the sign-in check and look sessions up by the
 * signed-in lecturer's id.
 */
#include "api/web/AttendancePage.h"

#include "api/learning/LearningRecords.h"
#include "api/learning/LearningService.h"
#include "api/web/Csv.h"
#include "api/web/Html.h"

namespace kampus::api::web {
namespace {

// A stay without a leaving time gives an empty cell, on the page and in the CSV alike.
std::string leftText(const AttendanceRow& row) { return row.leftAt ? dateTimeText(*row.leftAt) : ""; }

httplib::Response attendanceHtml(const Lecturer& lecturer, const std::vector<RoomSession>& sessions) {
    std::string body = "<h1>Kehadiran ruang kelas</h1>\n";
    if (sessions.empty()) body += "<section><p class=\"muted\">Belum ada sesi ruang kelas.</p></section>\n";
    for (const auto& s : sessions) {
        body += "<section>\n<h2>Sesi " + escape(s.code) + " &middot; " + escape(dateTimeText(s.startedAt)) + " &ndash; " +
                (s.endedAt ? escape(dateTimeText(*s.endedAt)) : std::string("berlangsung")) + "</h2>\n";
        if (s.attendance.empty()) {
            body += "<p class=\"muted\">Belum ada yang hadir.</p>\n";
        } else {
            body += "<table class=\"attendance\">\n<thead><tr><th>Nama</th><th>Masuk</th><th>Keluar</th></tr></thead>\n<tbody>\n";
            for (const auto& row : s.attendance) {
                body += "<tr><td>" + escape(row.name) + "</td><td>" + escape(dateTimeText(row.joinedAt)) + "</td><td>" +
                        escape(leftText(row)) + "</td></tr>\n";
            }
            body += "</tbody>\n</table>\n";
        }
        // The ampersand is written as an entity because the address stands inside an HTML
        // attribute; the browser sends a plain one. The parameter names must match those read in
        // addAttendancePage.
        body += "<a class=\"button\" href=\"" + std::string(kAttendancePage) + "?sesi=" + std::to_string(s.id) +
                "&amp;format=csv\" download>Unduh CSV</a>\n</section>\n";
    }
    return lecturerPage(lecturer, "Kehadiran", body);
}

}  // namespace

std::string attendanceCsv(const RoomSession& session) {
    // The header is written even when nobody attended. Its column order must match the rows below.
    std::string csv = csvRow({"Nama", "ID pengguna", "Masuk", "Keluar"});
    for (const auto& row : session.attendance) {
        csv += csvRow({row.name, std::to_string(row.userId), dateTimeText(row.joinedAt), leftText(row)});
    }
    return csv;
}

void addAttendancePage(Router& router, WebAuth& auth, RoomService& rooms) {
    // The handler keeps references, so auth and rooms must outlive the router's use of it.
    router.getPage(kAttendancePage, [&auth, &rooms](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) {
            if (r.query.field("format") != "csv") return attendanceHtml(lecturer, rooms.sessionsOf(lecturer.user.id));
            const auto id = parseId(r.query.field("sesi"));
            // An id that does not parse and a session not found for this lecturer end in the same
            // 403, so the reply does not tell which it was.
            const auto session = id ? rooms.session(lecturer.user.id, *id) : std::nullopt;
            if (!session) {
                return messagePage(403, "Bukan sesi Anda", "Kehadiran sesi ini hanya dapat dilihat oleh dosennya.");
            }
            httplib::Response res;
            res.status = 200;
            res.set_content(attendanceCsv(*session), "text/csv; charset=utf-8");
            // Code K7 with id 12 gives kehadiran-K7-12.csv.
            res.set_header("Content-Disposition", "attachment; filename=\"kehadiran-" + session->code + "-" +
                                                      std::to_string(session->id) + ".csv\"");
            // The file lists students by name, so no cache may keep a copy.
            res.set_header("Cache-Control", "no-store");
            res.set_header("X-Content-Type-Options", "nosniff");
            return res;
        });
    });
}

}  // namespace kampus::api::web
