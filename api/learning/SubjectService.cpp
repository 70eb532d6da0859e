/*
 * Checks, stores and reads subjects and modules through SQL on the store. Names, paths and links
 * pass the helpers below before a write, and a refusal comes back as false or nullopt with the
 * reason in `problem`. Adding and publishing use a transaction, so the row or count they look at
 * and the write that depends on it belong to one state; simple edits are single statements. Reads
 * pair two column lists with two row decoders, which the progress and copy code use as well, so a
 * change to either list reaches those queries too.
 */
#include "api/learning/SubjectService.h"

#include "api/accounts/AccountRules.h"

namespace kampus::api {

// subjectOf reads these eight by position, so order and count must change together with it. The
// prefix obliges each query using the list to alias subjects as `s`.
const char* const kSubjectColumns =
    "s.id, s.class_id, s.owner_id, s.name, s.description, s.published, s.minimum_modul, s.jadwal";
// Seven columns under the alias `m`. A query that appends its own finds them from index 7, as
// ProgressService::modulesFor does.
const char* const kModuleColumns =
    "m.id, m.subject_id, m.name, m.description, m.pdf_path, m.video_link, m.quiz_id";

// `first` is the index of the id column: with 6, the id is read from 6 and jadwal from 13.
Subject subjectOf(const SqlRow& row, std::size_t first) {
    Subject s;
    s.id = row.integer(first);
    s.classId = row.integer(first + 1);
    s.ownerId = row.integer(first + 2);
    s.name = row.text(first + 3);
    s.description = row.text(first + 4);
    s.published = row.integer(first + 5) != 0;
    s.minimumModul = row.integer(first + 6);
    s.jadwal = row.text(first + 7);
    return s;
}

Module moduleOf(const SqlRow& row, std::size_t first) {
    Module m;
    m.id = row.integer(first);
    m.subjectId = row.integer(first + 1);
    m.name = row.text(first + 2);
    m.description = row.text(first + 3);
    m.pdfPath = row.text(first + 4);
    m.videoLink = row.text(first + 5);
    // A null quiz_id leaves the optional empty, which is how the progress and copy code recognise
    // a module without a quiz.
    if (!row.isNull(first + 6)) m.quizId = row.integer(first + 6);
    return m;
}

namespace {

// True means the name is refused, the reverse of the bool that the public methods return. `what`
// goes into the message as the kind of thing being named.
bool nameProblem(std::string_view name, const char* what, std::string& problem) {
    if (isBlank(name)) {
        problem = std::string("The ") + what + " needs a name";
        return true;
    }
    if (characterCount(name) > kMaxNameLength) {
        problem = std::string("The ") + what + " name is longer than " + std::to_string(kMaxNameLength) + " characters";
        return true;
    }
    return false;
}

// A path below the bucket folder made of plain names: no way up, no absolute path, nothing a file
// system or an address would read specially.
bool bucketPathProblem(std::string_view path, std::string& problem) {
    // An empty path stands for a module without a PDF and is accepted.
    if (path.empty()) return false;
    bool ok = path.size() <= 200 && path.front() != '/' && path.back() != '/';
    std::size_t segmentStart = 0;
    // Runs one step past the end so that the last segment is checked like those before a slash.
    // For "a/b.pdf", i = 1 checks "a" and i = 7 checks "b.pdf".
    for (std::size_t i = 0; ok && i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const auto segment = path.substr(segmentStart, i - segmentStart);
            // An empty segment comes from a double slash. Refusing a leading dot rules out "." and
            // ".." as well as hidden names, while a dot further in, as in "b.pdf", is fine.
            ok = !segment.empty() && segment.front() != '.';
            segmentStart = i + 1;
            continue;
        }
        const char c = path[i];
        ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
             c == '.';
    }
    if (!ok) problem = "The PDF path must be a relative path of letters, digits, '-', '_' and '.' inside the bucket";
    return !ok;
}

// The client hands the link to the system browser, so only web addresses are taken.
bool videoLinkProblem(std::string_view link, std::string& problem) {
    if (link.empty()) return false;
    // The comparison is exact, so a scheme in capitals is refused.
    const bool web = link.starts_with("https://") || link.starts_with("http://");
    bool plain = link.size() <= 2000;
    // The unsigned type matters: where char is signed, the bytes of non-ASCII characters would be
    // negative and fail the comparison with a space. As written they pass, and only spaces,
    // control characters and DEL are refused.
    for (unsigned char c : link) plain = plain && c > ' ' && c != 0x7f;
    if (web && plain) return false;
    problem = "The video link must be an http or https address without spaces";
    return true;
}

}  // namespace

std::optional<std::int64_t> SubjectService::addSubject(const NewSubject& subject, std::string& problem) {
    const std::string name = trimmed(subject.name);
    if (nameProblem(name, "subject", problem)) return std::nullopt;
    // Zero is allowed here; the number that counts in the end comes from effectiveMinimum.
    if (subject.minimumModul < 0 || subject.minimumModul > 1000) {
        problem = "The minimum module count must be between 0 and 1000";
        return std::nullopt;
    }
    std::optional<std::int64_t> id;
    store_.transaction([&](Sql& tx) {
        if (!tx.runOne("SELECT 1 FROM classes WHERE id = ?", {subject.classId})) {
            problem = "No class has the id " + std::to_string(subject.classId);
            return;
        }
        // The class id is bound twice, for the new row and for the position subquery. Gaps are not
        // filled: with positions 1 and 3 left, the next subject gets 4. The published flag is
        // stored as given, as the module minimum is checked in publish.
        auto row = tx.runOne(
            "INSERT INTO subjects (class_id, owner_id, name, description, published, minimum_modul, jadwal,"
            " position, created_at) VALUES (?, ?, ?, ?, ?, ?, ?,"
            " (SELECT COALESCE(MAX(position), 0) + 1 FROM subjects WHERE class_id = ?), ?) RETURNING id",
            {subject.classId, subject.ownerId, name, subject.description, std::int64_t(subject.published ? 1 : 0),
             subject.minimumModul, subject.jadwal, subject.classId, clock_.unixSeconds()});
        id = row->integer(0);
    });
    return id;
}

std::optional<std::int64_t> SubjectService::addModule(const NewModule& module, std::string& problem) {
    const std::string name = trimmed(module.name);
    // Evaluation stops at the first refusal, so `problem` describes the name before the path and
    // the path before the link. Path and link are checked and stored untrimmed, so a stray space
    // in either is refused.
    if (nameProblem(name, "module", problem) || bucketPathProblem(module.pdfPath, problem) ||
        videoLinkProblem(module.videoLink, problem)) {
        return std::nullopt;
    }
    std::optional<std::int64_t> id;
    store_.transaction([&](Sql& tx) {
        if (!tx.runOne("SELECT 1 FROM subjects WHERE id = ?", {module.subjectId})) {
            problem = "No subject has the id " + std::to_string(module.subjectId);
            return;
        }
        auto row = tx.runOne(
            "INSERT INTO modules (subject_id, name, description, pdf_path, video_link, position, created_at)"
            " VALUES (?, ?, ?, ?, ?, (SELECT COALESCE(MAX(position), 0) + 1 FROM modules WHERE subject_id = ?), ?)"
            " RETURNING id",
            {module.subjectId, name, module.description, module.pdfPath, module.videoLink, module.subjectId,
             clock_.unixSeconds()});
        id = row->integer(0);
    });
    return id;
}

// True means the name was accepted. An id without a row changes nothing and also gives true, so a
// caller that cares has to look the subject up first.
bool SubjectService::updateSubject(std::int64_t subjectId, std::string_view name, std::string_view description,
                                   std::string& problem) {
    const std::string clean = trimmed(name);
    if (nameProblem(clean, "subject", problem)) return false;
    store_.run("UPDATE subjects SET name = ?, description = ? WHERE id = ?",
               {clean, std::string(description), subjectId});
    return true;
}

bool SubjectService::publish(std::int64_t subjectId, std::string& problem) {
    bool published = false;
    store_.transaction([&](Sql& tx) {
        // The count is a subquery, so a subject without modules still yields a row, with 0. A
        // missing row therefore means only that the subject does not exist.
        auto row = tx.runOne(
            "SELECT s.minimum_modul, (SELECT COUNT(*) FROM modules m WHERE m.subject_id = s.id)"
            " FROM subjects s WHERE s.id = ?",
            {subjectId});
        if (!row) {
            problem = "No subject has the id " + std::to_string(subjectId);
            return;
        }
        if (auto below = belowMinimumProblem(row->integer(0), row->integer(1))) {
            problem = *below;
            return;
        }
        tx.run("UPDATE subjects SET published = 1 WHERE id = ?", {subjectId});
        published = true;
    });
    return published;
}

void SubjectService::deleteSubject(std::int64_t subjectId) {
    store_.run("DELETE FROM subjects WHERE id = ?", {subjectId});
}

bool SubjectService::updateModule(std::int64_t moduleId, std::string_view name, std::string_view description,
                                  std::string& problem) {
    const std::string clean = trimmed(name);
    if (nameProblem(clean, "module", problem)) return false;
    store_.run("UPDATE modules SET name = ?, description = ? WHERE id = ?", {clean, std::string(description), moduleId});
    return true;
}

// Trimming comes before the check, so an address pasted with spaces around it is accepted and a
// link of blanks only becomes empty, which clears the video.
bool SubjectService::setVideoLink(std::int64_t moduleId, std::string_view link, std::string& problem) {
    const std::string clean = trimmed(link);
    if (videoLinkProblem(clean, problem)) return false;
    store_.run("UPDATE modules SET video_link = ? WHERE id = ?", {clean, moduleId});
    return true;
}

// When the module already has a quiz, the insert returns no row and the function stops before
// touching quiz_id, so the existing link stays. The insert and the update belong together, which
// is why createQuiz and copySubject pass an open transaction: a failure between them would
// otherwise leave a quiz its module does not point at.
std::optional<std::int64_t> insertQuiz(Sql& sql, std::int64_t moduleId, std::int64_t now) {
    auto row = sql.runOne(
        "INSERT INTO quizzes (module_id, created_at) VALUES (?, ?) ON CONFLICT (module_id) DO NOTHING RETURNING id",
        {moduleId, now});
    if (!row) return std::nullopt;
    sql.run("UPDATE modules SET quiz_id = ? WHERE id = ?", {row->integer(0), moduleId});
    return row->integer(0);
}

std::optional<std::int64_t> SubjectService::createQuiz(std::int64_t moduleId) {
    std::optional<std::int64_t> id;
    store_.transaction([&](Sql& tx) { id = insertQuiz(tx, moduleId, clock_.unixSeconds()); });
    return id;
}

// The positions of the remaining modules are not closed up; reads sort by position, so a gap does
// not disturb the order.
void SubjectService::deleteModule(std::int64_t moduleId) { store_.run("DELETE FROM modules WHERE id = ?", {moduleId}); }

std::vector<Subject> SubjectService::subjectsOf(std::int64_t classId, Visibility visibility) {
    static const std::string all =
        std::string("SELECT ") + kSubjectColumns + " FROM subjects s WHERE s.class_id = ? ORDER BY s.position, s.id";
    static const std::string published = std::string("SELECT ") + kSubjectColumns +
                                         " FROM subjects s WHERE s.class_id = ? AND s.published = 1"
                                         " ORDER BY s.position, s.id";
    // Anything other than Visibility::All gets the published subjects only, so a value added later
    // would start with the narrower list.
    const auto rows = store_.run(visibility == Visibility::All ? all : published, {classId});
    std::vector<Subject> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(subjectOf(row));
    return out;
}

// Unpublished subjects are found too; whether the user may see one is for the caller to decide
// from the `published` field.
std::optional<Subject> SubjectService::find(std::int64_t subjectId) {
    static const std::string sql = std::string("SELECT ") + kSubjectColumns + " FROM subjects s WHERE s.id = ?";
    auto row = store_.runOne(sql, {subjectId});
    if (!row) return std::nullopt;
    return subjectOf(*row);
}

// An unknown subject and one without modules both give an empty list; use find to tell them apart.
std::vector<Module> SubjectService::modulesOf(std::int64_t subjectId) {
    static const std::string sql = std::string("SELECT ") + kModuleColumns +
                                   " FROM modules m WHERE m.subject_id = ? ORDER BY m.position, m.id";
    const auto rows = store_.run(sql, {subjectId});
    std::vector<Module> out;
    out.reserve(rows.size());
    for (const auto& row : rows) out.push_back(moduleOf(row));
    return out;
}

// Says nothing about the state of the module's subject; a caller that needs it passes the result's
// subjectId to find.
std::optional<Module> SubjectService::findModule(std::int64_t moduleId) {
    static const std::string sql = std::string("SELECT ") + kModuleColumns + " FROM modules m WHERE m.id = ?";
    auto row = store_.runOne(sql, {moduleId});
    if (!row) return std::nullopt;
    return moduleOf(*row);
}

}  // namespace kampus::api
