/*
 * Draws the number of student visits per day as a bar chart and a table for a signed-in lecturer.
 * One pass over the days gathers the chart groups, the table rows and the highest count, which
 * then sets the top of the chart's scale.
 */
#include "api/web/UsagePage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "api/web/BarChart.h"
#include "api/web/Html.h"

namespace kampus::api::web {
namespace {

// `day` counts days from 1970-01-01: 0 gives "1970-01-01" and 365 gives "1971-01-01".
std::string dayText(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day}}};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()), unsigned(date.day()));
    return text;
}

httplib::Response usageHtml(const Lecturer& lecturer, const std::vector<DailyVisits>& days) {
    // Drives the scale below: a highest count of 5 gives (5 + 3) / 4 * 4 = 8, while 8 stays 8.
    // With no visits at all the top is still 4, so the scale never has zero height.
    std::int64_t most = 0;
    std::vector<BarGroup> groups;
    std::string rows;
    for (const auto& d : days) {
        most = std::max(most, d.students);
        groups.push_back({dayText(d.day), {double(d.students)}});
        // Each row goes in front of the earlier ones, so the table runs in the opposite order to
        // the chart.
        rows = "<tr><td>" + dayText(d.day) + "</td><td>" + std::to_string(d.students) + "</td></tr>\n" + rows;
    }
    // A top divisible by four keeps the scale's lines on whole students.
    const double top = double(std::max<std::int64_t>(4, (most + 3) / 4 * 4));
    std::string body = "<h1>Kunjungan murid</h1>\n<section>\n<p class=\"muted\">Murid yang masuk ke dunia kampus per hari "
                       "(UTC), " + std::to_string(days.size()) + " hari terakhir; setiap murid dihitung sekali per hari.</p>\n";
    body += groupedBarChartSvg("Murid per hari", {"Murid"}, groups, BarScale{top, ""});
    body += "\n<table>\n<thead><tr><th>Tanggal</th><th>Murid</th></tr></thead>\n<tbody>\n" + rows + "</tbody>\n</table>\n</section>";
    return lecturerPage(lecturer, "Kunjungan", body);
}

}  // namespace

void addUsagePage(Router& router, WebAuth& auth, UsageReport& usage) {
    router.getPage(kUsagePage, [&auth, &usage](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) { return usageHtml(lecturer, usage.lastDays(kUsageDays)); });
    });
}

}  // namespace kampus::api::web
