// Reading the user name column of a CSV file, and the other small rules of the upload family.
#include <fstream>

#include <gtest/gtest.h>

#include "lms/BatchAddMuridHelper.h"
#include "lms/CsvFields.h"
#include "lms/FilePickUpload.h"
#include "platform/log/Log.h"
#include "tests/support/TempDir.h"

namespace kampus::test {
namespace {

// Checks the CSV reader and the upload helpers through files in a temporary directory and plain
// return values, without creating an engine or a server. The cases of the first test are written
// out one text at a time and read back at column index 1; columns count from zero, so that is the
// second one. The later tests pass their input straight to a helper.
TEST(CsvFields, TheSecondColumnOfEveryLineAfterTheHeader) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"plain", "no,username\n1,ani\n2,\"budi\"\n", {"ani", "budi"}},
        {"extra fields", "no,username\n3,citra,extra\n", {"citra"}},
        {"single field and empty lines", "no,username\n4\n\n5,dedi\n\n", {"dedi"}},
        {"header only", "no,username\n", {}},
        {"header only, no line end", "no,username", {}},
        {"last line without line end", "no,username\n1,ani", {"ani"}},
        {"unquoted quotes trimmed, spaces kept", "no,username\n1, ani \"\n2,\"\"budi\n", {" ani ", "budi"}},
        {"quoted comma", "nama,username\n\"Putri, Ani\",ani\n\"Santoso, Budi\",budi\n", {"ani", "budi"}},
        {"doubled quotes", "no,username\n1,\"si \"\"ani\"\"\"\n", {"si \"ani\""}},
        {"byte-order mark", "\xEF\xBB\xBFno,username\n1,ani\n", {"ani"}},
        {"CR LF", "no,username\r\n1,ani\r\n2,budi\r\n", {"ani", "budi"}},
        {"quoted line break", "catatan,username\n\"baris satu\r\nbaris dua\",ani\n3,budi\n", {"ani", "budi"}},
        {"quoted empty field", "no,username\n1,\"\"\n", {""}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = (dir / "murid.csv").string();
        // Binary mode keeps the CR LF cases byte for byte. The stream is a temporary, so it is
        // flushed and closed at the end of this statement, before the reader opens the same path;
        // the next case overwrites the file.
        std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_EQ(lms::ExtractFieldFromCsvFile(path, 1), c.names) << c.name;
    }
}

TEST(CsvFields, AnUnreadableFileIsLoggedAndGivesNothing) {
    TempDir dir;
    // The second path is the directory itself: it exists, so a test for existence alone would not
    // lead to the log entry.
    for (const std::string& path : {(dir / "missing.csv").string(), dir.str()}) {
        Log::Capture log;
        EXPECT_TRUE(lms::ExtractFieldFromCsvFile(path, 1).empty()) << path;
        EXPECT_TRUE(log.contains("Error reading CSV file: ")) << path;
    }
}

TEST(CsvFields, TheUserNameListEndsEveryNameWithAHash) {
    EXPECT_EQ(BatchAddMuridHelper::UsernameList({"ani", "budi"}), "ani#budi#");
    EXPECT_EQ(BatchAddMuridHelper::UsernameList({}), "");
}

TEST(FilePickUpload, APicturesContentTypeFollowsItsLowerCasedExtension) {
    // "jpg" has no dot and therefore no extension, so it gets the general type although the name
    // looks like one.
    for (auto [path, type] : {std::pair{"/a/b.jpg", "image/jpeg"}, {"B.JPEG", "image/jpeg"}, {"c.Png", "image/png"},
                              {"d.gif", "image/gif"}, {"e.bmp", "image/bmp"}, {"f.webp", "application/octet-stream"},
                              {"jpg", "application/octet-stream"}, {"g.pdf", "application/octet-stream"}})
        EXPECT_EQ(lms::PictureContentType(path), type) << path;
}

TEST(FilePickUpload, AFileThatCannotBeReadFailsWithoutARequest) {
    TempDir dir;
    std::string error;
    // No engine is pumped here, so the error has to have arrived by the time Then() returns.
    lms::PostPickedFile("http://127.0.0.1:1/upload", {}, "file", (dir / "missing.pdf").string(), "application/pdf")
        .Then(detached, [](const HttpResponse&) { ADD_FAILURE() << "nothing was read"; },
              [&error](const HttpError& e) { error = e.message; });
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
}  // namespace kampus::test
