// A small school for the learning tests, made through the services over a running test API: two
// lecturers with a class each, two students in the first class, one in the second, and a student in
// no class. The first class has a published subject with a PDF, a video and a plain module and an
// unpublished subject; the second class has one published subject. Each account is logged in, and
// one more student's login has expired.
#pragma once

#include <cstdint>
#include <string>

#include "tests/api/ApiHarness.h"

namespace kampus::test {

struct LearningWorld {
    struct Person {
        std::int64_t id = 0;
        std::string token;
        std::string fullName;
    };
    Person dosen, otherDosen, murid, murid2, otherMurid, outsider, expired;

    std::int64_t kelas = 0, otherKelas = 0;
    std::int64_t subject = 0;          // published, minimum 0 (counts as 3)
    std::int64_t hiddenSubject = 0;    // not published
    std::int64_t otherSubject = 0;     // in otherKelas, published
    std::int64_t pdfModule = 0, videoModule = 0, plainModule = 0;  // of `subject`, in this order
    std::int64_t hiddenModule = 0;     // of hiddenSubject, with a PDF
    std::int64_t otherModule = 0;      // of otherSubject, with a PDF
};

// Who sends a request in the role tables. A guest and a caller without a token send no login token.
enum class Caller { Student, OtherClassStudent, Lecturer, OtherLecturer, Guest, NoToken, ExpiredToken };

// The account whose token a caller sends (the first class's people); null for Guest and NoToken.
inline const LearningWorld::Person* personOf(const LearningWorld& w, Caller c) {
    switch (c) {
        case Caller::Student: return &w.murid;
        case Caller::OtherClassStudent: return &w.otherMurid;
        case Caller::Lecturer: return &w.dosen;
        case Caller::OtherLecturer: return &w.otherDosen;
        case Caller::ExpiredToken: return &w.expired;
        case Caller::Guest:
        case Caller::NoToken: break;
    }
    return nullptr;
}

// Builds the world in `api`'s store. Stops the test (fatal failure) if any step fails.
LearningWorld buildLearningWorld(ApiHarness& api);

// The id as the form carries it.
inline std::string idText(std::int64_t id) { return std::to_string(id); }

}  // namespace kampus::test
