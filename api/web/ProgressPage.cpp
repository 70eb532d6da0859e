/*
 * Shows how far each student of a class has come in each subject, as a chart with a table or as
 * CSV. The handler first settles that the lecturer teaches the class, then loads the progress once
 * and picks the form by the "format" field, so both forms come from the same call. The HTML also
 * needs the subject list for its headings, read with the same visibility as the progress so that
 * columns and figures match.
 */
#include "api/web/ProgressPage.h"

#include "api/web/BarChart.h"
#include "api/web/ClassPages.h"
#include "api/web/Csv.h"
#include "api/web/Html.h"

namespace kampus::api::web {
namespace {

// Percent followed by the counts behind it: 50 percent with 2 complete modules of a minimum of 4
// reads "50% (2/4)".
std::string cellText(const SubjectProgress& p) {
    return std::to_string(p.percent) + "% (" + std::to_string(p.completeModules) + "/" +
           std::to_string(p.minimumModules) + ")";
}

httplib::Response progressHtml(const Lecturer& lecturer, const ClassInfo& info,
                               const std::vector<Subject>& subjects, const std::vector<StudentProgress>& progress) {
    const std::string id = std::to_string(info.id);
    std::string body = "<h1>Kemajuan kelas " + escape(info.name) + "</h1>\n";
    // Without students or without subjects there is nothing to plot, so a sentence replaces both
    // chart and table, and the CSV link with them. When both are missing, the message about
    // students is the one shown.
    if (progress.empty() || subjects.empty()) {
        body += "<section><p class=\"muted\">" +
                std::string(progress.empty() ? "Kelas ini belum memiliki murid." : "Kelas ini belum memiliki mata pelajaran.") +
                "</p></section>";
        return lecturerPage(lecturer, "Kemajuan kelas", body);
    }
    std::vector<std::string> series;
    // Series names and each student's values are matched by position. Every student's `subjects`
    // must therefore follow the order of this list, or bars and table cells would stand under the
    // wrong subject.
    for (const auto& s : subjects) series.push_back(s.name);
    std::vector<BarGroup> groups;
    for (const auto& student : progress) {
        BarGroup g{student.student.fullName, {}};
        for (const auto& p : student.subjects) g.values.push_back(p.percent);
        groups.push_back(std::move(g));
    }
    body += "<section>\n" + groupedBarChartSvg("Kemajuan per murid dan mata pelajaran", series, groups) + "\n</section>\n";

    body += "<section>\n<table class=\"progress\">\n<thead><tr><th>Murid</th>";
    for (const auto& s : subjects) {
        // Only the name is escaped; the "not yet published" note is markup of its own and is added
        // afterwards.
        body += "<th>" + escape(s.name) + (s.published ? "" : " <span class=\"muted\">(belum terbit)</span>") + "</th>";
    }
    body += "</tr></thead>\n<tbody>\n";
    for (const auto& student : progress) {
        body += "<tr><td>" + escape(student.student.fullName) + "</td>";
        for (const auto& p : student.subjects) body += "<td>" + escape(cellText(p)) + "</td>";
        body += "</tr>\n";
    }
    body += "</tbody>\n</table>\n<p class=\"muted\">Persen = modul selesai dibagi jumlah modul minimum mata "
            "pelajaran.</p>\n<a class=\"button\" id=\"csv\" href=\"" +
            std::string(protocol::kProgressMateriKelasPage) + "?id=" + id +
            "&amp;format=csv\" download>Unduh CSV</a>\n</section>";
    return lecturerPage(lecturer, "Kemajuan kelas", body);
}

}  // namespace

// One line per student and subject pair, so 2 students with 3 subjects each give 6 rows and the
// header. Without students the header row alone remains. Each cell goes through csvRow, which
// takes care of the separators and the line end.
std::string progressCsv(const std::vector<StudentProgress>& progress) {
    std::string csv = csvRow({"Nama", "Nama pengguna", "Mata pelajaran", "Persen", "Modul selesai", "Modul minimum"});
    for (const auto& student : progress) {
        for (const auto& p : student.subjects) {
            csv += csvRow({student.student.fullName, student.student.username, p.subjectName, std::to_string(p.percent),
                           std::to_string(p.completeModules), std::to_string(p.minimumModules)});
        }
    }
    return csv;
}

void addProgressPage(Router& router, WebAuth& auth, LearningService& learning) {
    router.getPage(protocol::kProgressMateriKelasPage, [&auth, &learning](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) {
            // Comes before the format is looked at, so the CSV is held to the same ownership rule
            // as the page.
            const auto info = taughtClass(learning, lecturer, r.query.field("id"));
            if (!info) {
                return messagePage(403, "Bukan kelas Anda",
                                   "Kemajuan kelas ini hanya dapat dilihat oleh dosen pengajarnya.");
            }
            // The lecturer follows every subject, published or not yet.
            const auto progress = learning.progress().classProgress(info->id, Visibility::All);
            // Only the exact text "csv" selects the download; any other value, or none, shows the
            // HTML page.
            if (r.query.field("format") == "csv") {
                httplib::Response res;
                res.status = 200;
                res.set_content(progressCsv(progress), "text/csv; charset=utf-8");
                // Named after the numeric id, for example "kemajuan-kelas-7.csv", so the class
                // name needs no quoting inside the header.
                res.set_header("Content-Disposition",
                               "attachment; filename=\"kemajuan-kelas-" + std::to_string(info->id) + ".csv\"");
                res.set_header("Cache-Control", "no-store");
                res.set_header("X-Content-Type-Options", "nosniff");
                return res;
            }
            return progressHtml(lecturer, *info, learning.subjects().subjectsOf(info->id, Visibility::All), progress);
        });
    });
}

}  // namespace kampus::api::web
