/*
 * Gates class management: an id text becomes a usable class id only once it parses and the user
 * proves to be that class's lecturer, with a different problem text for each refusal.
 */
#include "api/learning/Teaching.h"

namespace kampus::api {

// The role is tested first, so other accounts are refused without a class lookup.
bool teaches(ClassService& classes, const User& user, std::int64_t classId) {
    return user.isLecturer() && classes.isLecturerOf(classId, user.id);
}

std::optional<std::int64_t> taughtClass(ClassService& classes, const User& user, std::string_view kelasId,
                                        std::string& problem) {
    const auto id = parseId(kelasId);
    if (!id) {
        problem = kBadIdText;
        return std::nullopt;
    }
    if (!teaches(classes, user, *id)) {
        problem = kNotYourClass;
        return std::nullopt;
    }
    return id;
}

}  // namespace kampus::api
