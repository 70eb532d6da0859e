/*
 * Finds the demo module by its class, subject and module names, gives it a quiz when it has none,
 * and adds the fixed questions when that quiz is empty. The order matters, since each step needs
 * the id from the one before. A missing module is only reported on the stream, while a quiz or
 * question that cannot be made throws.
 */
#include "api/quiz/DemoQuiz.h"

#include <stdexcept>
#include <vector>

#include "api/learning/DemoClass.h"

namespace kampus::api {
namespace {

// The lookup compares these names exactly, so they must change together with the names the demo
// class is stored under.
constexpr const char* kSubjectName = "Pengantar Informatika";
constexpr const char* kModuleName = "Rangkuman";

const std::vector<NewQuestion>& demoQuestions() {
    static const std::vector<NewQuestion> questions = {
        {"Apa yang dilakukan komputer dengan masukan?",
         {"Menghapusnya", "Mengolahnya", "Mengabaikannya", "Mencetaknya saja", "Menyimpannya tanpa diolah"},
         'b',
         ""},
        {"Program adalah ...",
         {"Sebuah layar", "Kabel listrik", "Urutan perintah yang ditulis manusia", "Jenis data", "Papan ketik"},
         'c',
         ""},
        {"Manakah yang termasuk data?",
         {"Angka, teks, gambar dan suara", "Hanya angka", "Hanya gambar", "Listrik", "Tidak ada"},
         'a',
         ""},
    };
    return questions;
}

}  // namespace

void seedDemoQuiz(LearningService& learning, QuizService& quizzes, std::ostream& out) {
    std::optional<Module> module;
    for (const auto& kelas : learning.classes().allClasses()) {
        if (kelas.name != kDemoClassName) continue;
        for (const auto& subject : learning.subjects().subjectsOf(kelas.id, Visibility::All)) {
            if (subject.name != kSubjectName) continue;
            for (const auto& m : learning.subjects().modulesOf(subject.id)) {
                // A later match replaces an earlier one.
                if (m.name == kModuleName) module = m;
            }
        }
    }
    if (!module) {
        out << "demo quiz: not made, the demo class's module " << kModuleName << " is missing\n";
        return;
    }
    if (!module->quizId) module->quizId = learning.subjects().createQuiz(module->id);
    if (!module->quizId) throw std::runtime_error("demo quiz: the quiz of " + std::string(kModuleName) + " is missing");
    // Decided once before the loop: the count is above 0 after the first insertion, so asking
    // again for each question would stop after one.
    const bool made = quizzes.questionCount(*module->quizId) == 0;
    std::string problem;
    for (const auto& q : demoQuestions()) {
        if (made && !quizzes.addQuestion(*module->quizId, q, problem)) {
            throw std::runtime_error("demo quiz: " + problem);
        }
    }
    out << "demo quiz: on " << kModuleName << " (id " << *module->quizId << ")" << (made ? "" : ", already there")
        << "\n";
    out.flush();
}

}  // namespace kampus::api
