// How many students entered the world per day: the client reports each visit of a world scene, and
// a student counts once per day (UTC) however often they come back.
#pragma once

#include <cstdint>
#include <vector>

#include "api/Clock.h"
#include "api/accounts/User.h"
#include "api/store/Store.h"

namespace kampus::api {

struct DailyVisits {
    std::int64_t day = 0;  // days since the Unix epoch
    std::int64_t students = 0;
};

class UsageReport {
public:
    UsageReport(Store& store, const Clock& clock) : store_(store), clock_(clock) {}

    // Counts `user`'s visit today; a second one the same day changes nothing. Lecturers are not
    // students and are not counted.
    void recordVisit(const User& user);
    // The last `days` days up to today, oldest first, days without visits included.
    std::vector<DailyVisits> lastDays(int days) const;

private:
    std::int64_t today() const { return clock_.unixSeconds() / 86400; }

    Store& store_;
    const Clock& clock_;
};

}  // namespace kampus::api
