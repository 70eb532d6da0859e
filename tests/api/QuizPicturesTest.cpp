// The picture an option text shows, read as the quiz screens read it, and the count of uses that
// decides whether a bucket picture may go: exact paths only, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include "api/quiz/QuizPictures.h"
#include "api/quiz/QuizService.h"
#include "api/learning/LearningService.h"
#include "tests/api/LearningWorld.h"

namespace kampus::test {
namespace {

// Checks two uses of the `#gambar#` marker: reading the path out of one option text, and counting
// in the store how often a path is used. The first test is a plain table that needs no database.
// The second runs once per backend, stores one question in a new quiz and derives its expected
// numbers from that question, so the question must be in place before the counts are read.
TEST(QuizPictures, AnOptionShowsThePathAfterTheFirstMarkerFollowedByText) {
    struct Case {
        const char* text;
        std::optional<std::string> path;
    };
    // A path runs from the marker to the next blank, tab or newline. In `#gambar##gambar#x` text
    // follows the first marker at once, so the second marker becomes part of the path.
    const Case cases[] = {
        {"#gambar#quis/a.png", "quis/a.png"},
        {"lihat #gambar#quis/a.png di sini", "quis/a.png"},
        {"#gambar#quis/a.png\tb", "quis/a.png"},
        {"#gambar#quis/a.png\n", "quis/a.png"},
        {"#gambar# #gambar#quis/b.png", "quis/b.png"},  // the first marker is followed by nothing
        {"#gambar##gambar#x", "#gambar#x"},
        {"#gambar#a #gambar#b", "a"},
        {"#gambar#", std::nullopt},
        {"#gambar# teks", std::nullopt},
        {"gambar#quis/a.png", std::nullopt},
        {"#GAMBAR#quis/a.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(api::markedPicture(c.text), c.path) << "[" << c.text << "]";
    }
    EXPECT_EQ(api::markedPicture(api::pictureMarker("quis/c.jpg")), "quis/c.jpg");
}

class QuizPictureUsesTest : public ::testing::TestWithParam<Backend> {
protected:
    ApiHarness api_{GetParam()};
};

TEST_P(QuizPictureUsesTest, OnlyTheExactPathCountsAsAUse) {
    KAMPUS_SKIP_WITHOUT(api_.database());
    const auto w = buildLearningWorld(api_);
    const auto quiz = *api_.server().learning().subjects().createQuiz(w.pdfModule);
    std::string problem;
    ASSERT_TRUE(api_.server().quizzes().addQuestion(
        quiz,
        {"Soal",
         {"#gambar#quis/a_1.png", "x #gambar#quis/a_1.png", "#gambar#quis/b%.png", "d", "e"},
         'a',
         "quis/q.png"},
        problem));
    struct Case {
        const char* path;
        std::int64_t uses;
    };
    // Two options carry `quis/a_1.png`, hence 2, while `quis/q.png` counts through the question's
    // own picture, without a marker. A substring search would wrongly count `quis/a_1.pn` and
    // `a_1.png`.
    const Case cases[] = {
        {"quis/a_1.png", 2},  {"quis/q.png", 1}, {"quis/b%.png", 1}, {"quis/a_1.pn", 0}, {"quis/aX1.png", 0},
        {"quis/a_1.png2", 0}, {"quis/b.png", 0}, {"quis/bX.png", 0}, {"a_1.png", 0},     {"quis/q.pn", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(api::quizUsesOfPicture(api_.server().store(), c.path), c.uses) << c.path;
    }
    // A set, so the path used twice appears once.
    EXPECT_EQ(api::picturesOfQuiz(api_.server().store(), quiz),
              (std::set<std::string>{"quis/a_1.png", "quis/b%.png", "quis/q.png"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, QuizPictureUsesTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         BackendName());

}  // namespace
}  // namespace kampus::test
