/*
 * Turns the store's plain records into the protocol's answers for one acting user. An id arrives
 * as text, is parsed, and the class or subject it names is checked against the user before any
 * list is read. Refusals are returned as failed answers rather than thrown. The two calls that
 * start from a subject share one access check, and the two that list a class's subjects share one
 * conversion, so a change to either reaches both callers.
 */
#include "api/learning/LearningService.h"

#include <ctime>

namespace kampus::api {
namespace {

using protocol::kFailed;
using protocol::kSuccess;

// Used both for a class that does not exist and for one the user has no part in, so the answer
// does not tell the two apart.
constexpr const char* kNoClass = "No such class among yours";
constexpr const char* kNoSubject = "No such subject in your classes";
constexpr const char* kBadId = "The id must be a number";

}  // namespace

// The text is 19 characters for a four-digit year and fits the buffer with its terminator. 0 gives
// "1970-01-01 00:00:00".
std::string dateTimeText(std::int64_t unixSeconds) {
    const std::time_t t = std::time_t(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
    return text;
}

protocol::Materi LearningService::materiOf(const Subject& s, const std::string& lecturerName) const {
    protocol::Materi m;
    m.id_materi = std::to_string(s.id);
    m.nama_materi = s.name;
    m.deskripsi_materi = s.description;
    m.published = s.published;
    // Sent as stored, so 0 still means that none was given; modulAndInfo sends the effective
    // minimum instead.
    m.minimum_modul = std::int32_t(s.minimumModul);
    m.guru_name = lecturerName;
    m.jadwal = s.jadwal;
    return m;
}

protocol::KelasListResponse LearningService::kelasList(const User& user) {
    protocol::KelasListResponse answer{kSuccess, "Classes found", {}};
    for (const auto& c : classes_.classesOf(user.id)) answer.kelas.push_back({std::int32_t(c.id), c.name});
    return answer;
}

protocol::KelasDetailResponse LearningService::kelasDetail(const User& user, std::string_view idKelas) {
    protocol::KelasDetailResponse answer;
    const auto id = parseId(idKelas);
    if (!id) return {kFailed, kBadId, {}, {}, {}, {}, {}};
    const auto kelas = classes_.find(*id);
    // Only the lecturer manages the class; its students read it through the subject list.
    if (!kelas || kelas->lecturerId != user.id) return {kFailed, kNoClass, {}, {}, {}, {}, {}};
    answer.result = kSuccess;
    answer.message = "Class found";
    answer.nama_kelas = kelas->name;
    answer.guru_mengajar = kelas->lecturerName;
    answer.jumlah_murid = std::to_string(classes_.memberCount(kelas->id));
    for (const auto& s : subjects_.subjectsOf(kelas->id, Visibility::All)) {
        answer.materials.push_back(materiOf(s, kelas->lecturerName));
    }
    // Counted from the list just built, so unpublished subjects are part of the number.
    answer.jumlah_materi = std::to_string(answer.materials.size());
    return answer;
}

protocol::ListMateriKelasResponse LearningService::materiKelas(const User& user, std::string_view idKelas) {
    const auto id = parseId(idKelas);
    if (!id) return {kFailed, kBadId, {}};
    const auto kelas = classes_.find(*id);
    if (!kelas) return {kFailed, kNoClass, {}};
    const bool lecturer = kelas->lecturerId == user.id;
    // The lecturer is not looked up as a member, since lecturers are never enrolled.
    if (!lecturer && !classes_.isMember(kelas->id, user.id)) return {kFailed, kNoClass, {}};
    protocol::ListMateriKelasResponse answer{kSuccess, "Subjects found", {}};
    for (const auto& s : subjects_.subjectsOf(kelas->id, lecturer ? Visibility::All : Visibility::PublishedOnly)) {
        answer.materials.push_back(materiOf(s, kelas->lecturerName));
    }
    return answer;
}

// Nullopt covers a malformed id, an absent subject, an unpublished one and a user from outside the
// class alike. Callers that want to name a malformed id parse the text again themselves.
std::optional<LearningService::Readable> LearningService::readableSubject(const User& user, std::string_view materiId) {
    const auto id = parseId(materiId);
    if (!id) return std::nullopt;
    auto subject = subjects_.find(*id);
    if (!subject) return std::nullopt;
    // Tested before publication, so lecturers reach their own drafts.
    if (classes_.isLecturerOf(subject->classId, user.id)) return Readable{std::move(*subject), true};
    // A student sees a subject once it is published, and only in a class of their own.
    if (subject->published && classes_.isMember(subject->classId, user.id)) return Readable{std::move(*subject), false};
    return std::nullopt;
}

protocol::ListModulKelasResponse LearningService::modulAndInfo(const User& user, std::string_view materiId) {
    const auto readable = readableSubject(user, materiId);
    if (!readable) return {kFailed, parseId(materiId) ? kNoSubject : kBadId, 0, {}};
    protocol::ListModulKelasResponse answer{kSuccess, "Modules found",
                                            std::int32_t(effectiveMinimum(readable->subject.minimumModul)), {}};
    for (const auto& p : progress_.modulesFor(readable->subject.id, user.id)) {
        protocol::Modul m = modulRecord(p.module);
        m.is_complete = p.complete;
        // A module that was never opened keeps the record's default date.
        if (p.lastAttemptAt) m.last_attempt_date = dateTimeText(*p.lastAttemptAt);
        answer.modules.push_back(std::move(m));
    }
    return answer;
}

protocol::ServerResponds LearningService::attemptMateri(const User& user, std::string_view materiId,
                                                        std::string_view modulId) {
    const auto moduleId = parseId(modulId);
    // Both ids are parsed before any lookup, so a malformed one is reported as such and not as a
    // missing subject.
    if (!moduleId || !parseId(materiId)) return {kFailed, kBadId};
    const auto readable = readableSubject(user, materiId);
    if (!readable) return {kFailed, kNoSubject};
    const auto module = subjects_.findModule(*moduleId);
    // Access was checked for the subject only, so the module has to belong to it. If module 9 is
    // part of subject 4, sending it with subject 3 fails even when both exist.
    if (!module || module->subjectId != readable->subject.id) return {kFailed, "No such module in this subject"};
    // Placed after the checks, so a preview with wrong ids fails just as a student's attempt
    // would.
    if (readable->asLecturer) return {kSuccess, "Preview: nothing recorded"};
    progress_.recordAttempt(user.id, readable->subject.id, module->id);
    return {kSuccess, "Attempt recorded"};
}

}  // namespace kampus::api
