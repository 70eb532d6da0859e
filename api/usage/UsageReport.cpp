/*
 * Writes one row per student and day, and later counts those rows into a list without gaps.
 */
#include "api/usage/UsageReport.h"

#include <map>

namespace kampus::api {

void UsageReport::recordVisit(const User& user) {
    if (user.isLecturer()) return;
    store_.run("INSERT INTO usage_visits (user_id, day, first_at) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
               {user.id, today(), clock_.unixSeconds()});
}

std::vector<DailyVisits> UsageReport::lastDays(int days) const {
    const std::int64_t last = today();
    // Both ends count: with today 20000 and days 7, first is 19994. With days 0 the list stays
    // empty.
    const std::int64_t first = last - days + 1;
    std::map<std::int64_t, std::int64_t> counted;
    for (const auto& row : store_.run("SELECT day, COUNT(*) FROM usage_visits WHERE day >= ? AND day <= ? GROUP BY day",
                                      {first, last})) {
        counted[row.integer(0)] = row.integer(1);
    }
    std::vector<DailyVisits> list;
    // GROUP BY gives no row for a day without visits, so the calendar is walked here and such days
    // get 0.
    for (std::int64_t day = first; day <= last; ++day) list.push_back({day, counted.count(day) ? counted[day] : 0});
    return list;
}

}  // namespace kampus::api
