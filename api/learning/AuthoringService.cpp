/*
 * Turns a lecturer's panel requests into checked calls on the class and subject services and words
 * the outcome as protocol answers. A request first resolves the ids it was sent into a class,
 * subject or module that the acting user teaches, and only then reads or writes. One problem
 * string travels through these steps, and the text left by the step that refused becomes the
 * failed answer. SubjectService can still refuse a write through that same string after the
 * ownership checks have passed.
 */
#include "api/learning/AuthoringService.h"

#include "api/learning/SubjectCopy.h"
#include "api/learning/Teaching.h"

namespace kampus::api {
namespace {

using protocol::kFailed;
using protocol::kSuccess;

constexpr const char* kSubjectOfAnotherClass = "Mapel ini tidak ada di kelas yang dipilih";

protocol::ServerResponds refused(const std::string& problem) { return {kFailed, problem}; }

// The minimum as typed in the form: empty means none was given.
std::optional<std::int64_t> minimumOf(std::string_view text) {
    // Empty text becomes 0, which leaves nullopt to mean text that is not a number: "" gives 0,
    // while "abc" gives nullopt and is refused by addSubject.
    if (text.empty()) return 0;
    return parseId(text);
}

}  // namespace

protocol::Modul modulRecord(const Module& module) {
    protocol::Modul m;
    m.id_modul = std::to_string(module.id);
    m.nama_modul = module.name;
    m.upload_link_materi = module.pdfPath;
    m.video_link_materi = module.videoLink;
    m.deskripsi_materi = module.description;
    // Without a quiz, id_quis keeps its default rather than the text of some number.
    if (module.quizId) m.id_quis = std::to_string(*module.quizId);
    return m;
}

// Parses the id, loads the subject and checks the user against the subject's class. A returned
// subject has passed that check, so the callers go on to use its id without asking again.
std::optional<Subject> AuthoringService::ownSubject(const User& user, std::string_view materiId,
                                                    std::string& problem) {
    const auto id = parseId(materiId);
    if (!id) {
        problem = kBadIdText;
        return std::nullopt;
    }
    auto subject = subjects_.find(*id);
    // A subject of someone else's class and one that does not exist answer alike.
    if (!subject || !teaches(classes_, user, subject->classId)) {
        problem = kNotYourSubject;
        return std::nullopt;
    }
    return subject;
}

std::optional<Module> AuthoringService::ownModule(const User& user, std::string_view modulId, std::string& problem) {
    const auto id = parseId(modulId);
    if (!id) {
        problem = kBadIdText;
        return std::nullopt;
    }
    auto module = subjects_.findModule(*id);
    // A module knows only its subject, so its class is reached through that. A missing module
    // yields an empty subject here, which lets the one test below cover a missing module, a
    // missing subject and someone else's class with the same answer.
    const auto subject = module ? subjects_.find(module->subjectId) : std::nullopt;
    if (!subject || !teaches(classes_, user, subject->classId)) {
        problem = kNotYourModule;
        return std::nullopt;
    }
    return module;
}

protocol::ListModulKelasResponse AuthoringService::moduleList(const User& user, std::string_view materiId) {
    std::string problem;
    const auto subject = ownSubject(user, materiId, problem);
    if (!subject) return {kFailed, problem, 0, {}};
    // The stored minimum goes through effectiveMinimum first, so the panel shows the figure that
    // publishing is held to and not the raw column.
    protocol::ListModulKelasResponse answer{kSuccess, "Modul ditemukan",
                                            std::int32_t(effectiveMinimum(subject->minimumModul)), {}};
    for (const auto& m : subjects_.modulesOf(subject->id)) answer.modules.push_back(modulRecord(m));
    return answer;
}

protocol::ServerResponds AuthoringService::addSubject(const User& user, const NewSubjectForm& form) {
    std::string problem;
    const auto classId = taughtClass(classes_, user, form.kelasId, problem);
    if (!classId) return refused(problem);
    // Read only after the class has been accepted, so a user who does not teach it gets that
    // refusal even when the minimum is malformed too.
    const auto minimum = minimumOf(form.minimum);
    if (!minimum) return refused("Minimum modul harus berupa angka");
    NewSubject subject{*classId, user.id, std::string(form.name), std::string(form.description), *minimum, "", false};
    if (!subjects_.addSubject(subject, problem)) return refused(problem);
    return {kSuccess, "Mapel telah ditambahkan!"};
}

protocol::ServerResponds AuthoringService::updateSubject(const User& user, std::string_view materiId,
                                                         std::string_view name, std::string_view description) {
    std::string problem;
    const auto subject = ownSubject(user, materiId, problem);
    // The order within the condition matters: the write runs only for a subject that was found and
    // is the user's own, and whichever side fails has put its reason in problem. The other
    // one-line checks of this kind below rely on the same short circuit.
    if (!subject || !subjects_.updateSubject(subject->id, name, description, problem)) return refused(problem);
    return {kSuccess, "Mapel telah diupdate!"};
}

protocol::ServerResponds AuthoringService::publishSubject(const User& user, std::string_view materiId) {
    std::string problem;
    const auto subject = ownSubject(user, materiId, problem);
    if (!subject || !subjects_.publish(subject->id, problem)) return refused(problem);
    return {kSuccess, "Mapel telah dipublikasikan!"};
}

protocol::ServerResponds AuthoringService::deleteSubject(const User& user, std::string_view materiId) {
    std::string problem;
    const auto subject = ownSubject(user, materiId, problem);
    if (!subject) return refused(problem);
    // No result is looked at, so once ownership holds the answer is success unless the call
    // throws.
    subjects_.deleteSubject(subject->id);
    return {kSuccess, "Mapel telah dihapus dari kelas!"};
}

// Checks the source class, the subject, that the two belong together, and finally the target
// class. Nothing is written until all four hold, and the target goes through the same taughtClass
// check as the source.
protocol::ServerResponds AuthoringService::copySubject(const User& user, std::string_view fromKelasId,
                                                       std::string_view toKelasId, std::string_view materiId) {
    std::string problem;
    const auto from = taughtClass(classes_, user, fromKelasId, problem);
    if (!from) return refused(problem);
    const auto subject = ownSubject(user, materiId, problem);
    if (!subject) return refused(problem);
    // ownSubject accepts a subject from any class the user teaches, so the class that was sent
    // needs its own comparison: a subject of class 3 sent with class 4 is refused here even if the
    // user teaches both.
    if (subject->classId != *from) return refused(kSubjectOfAnotherClass);
    const auto to = taughtClass(classes_, user, toKelasId, problem);
    if (!to) return refused(problem);
    // The qualifier is needed: inside this method the plain name finds the member function, which
    // hides the free function of SubjectCopy.h.
    if (!api::copySubject(store_, clock_, subject->id, *to, user.id, problem)) return refused(problem);
    return {kSuccess, "Mapel telah diduplikasi dan dipublikasikan!"};
}

protocol::ManageModulResponse AuthoringService::moduleInfo(const User& user, std::string_view modulId) {
    std::string problem;
    const auto module = ownModule(user, modulId, problem);
    if (!module) return {kFailed, problem, {}};
    protocol::ManageModulDetail d;
    d.id = std::to_string(module->id);
    d.nama_modul = module->name;
    d.upload_link_materi = module->pdfPath;
    d.video_link_materi = module->videoLink;
    d.deskripsi_materi = module->description;
    // The flag and the id both come from quizId, so they cannot disagree.
    d.ishavequis = module->quizId.has_value();
    if (module->quizId) d.id_quis = std::to_string(*module->quizId);
    return {kSuccess, "Modul ditemukan", std::move(d)};
}

protocol::ServerResponds AuthoringService::addModule(const User& user, const NewModuleForm& form) {
    std::string problem;
    const auto classId = taughtClass(classes_, user, form.kelasId, problem);
    if (!classId) return refused(problem);
    const auto subject = ownSubject(user, form.materiId, problem);
    if (!subject) return refused(problem);
    // The class and the subject were each accepted on their own; this ties them together, as in
    // copySubject.
    if (subject->classId != *classId) return refused(kSubjectOfAnotherClass);
    if (!subjects_.addModule({subject->id, std::string(form.name), std::string(form.description), "", ""}, problem)) {
        return refused(problem);
    }
    return {kSuccess, "Modul telah ditambahkan ke materi ini"};
}

protocol::ServerResponds AuthoringService::updateModule(const User& user, std::string_view modulId,
                                                        std::string_view name, std::string_view description) {
    std::string problem;
    const auto module = ownModule(user, modulId, problem);
    if (!module || !subjects_.updateModule(module->id, name, description, problem)) return refused(problem);
    return {kSuccess, "Modul telah diupdate!"};
}

protocol::ServerResponds AuthoringService::setVideoLink(const User& user, std::string_view modulId,
                                                        std::string_view link) {
    std::string problem;
    const auto module = ownModule(user, modulId, problem);
    if (!module || !subjects_.setVideoLink(module->id, link, problem)) return refused(problem);
    return {kSuccess, "Link Materi Video telah diupdate!"};
}

// Both refusals answer "failed", so the extra flag is what lets the caller tell an existing quiz
// from a bad id or a module that is not the user's. An empty result from SubjectService is taken
// to mean that the module already has one.
AuthoringService::QuizCreated AuthoringService::createQuiz(const User& user, std::string_view modulId) {
    std::string problem;
    const auto module = ownModule(user, modulId, problem);
    if (!module) return {refused(problem), false};
    const auto quiz = subjects_.createQuiz(module->id);
    if (!quiz) return {refused("Quis sudah ada di modul ini"), true};
    return {{kSuccess, "Quis telah dibuat"}, false};
}

protocol::ServerResponds AuthoringService::deleteModule(const User& user, std::string_view modulId) {
    std::string problem;
    const auto module = ownModule(user, modulId, problem);
    if (!module) return refused(problem);
    // As with deleteSubject, ownModule is the only gate before the removal.
    subjects_.deleteModule(module->id);
    return {kSuccess, "Modul telah dihapus dari materi!"};
}

}  // namespace kampus::api
