/*
 * Builds what the upload tests send and reads back what the server left on disk. Sample files and
 * multipart bodies are made in memory as byte strings, so a test can alter them before they go
 * into a request. Folder listings hold whole file contents, so comparing two of them shows a
 * changed byte as well as an added or missing file. The web sign-in takes two requests, because
 * the first reply hands out a cookie that the second has to repeat.
 */
#include "tests/api/UploadSupport.h"

#include <stb_image_write.h>

#include <fstream>
#include <iterator>

#include "api/documents/PdfWriter.h"
#include "api/web/WebSessions.h"

namespace kampus::test {
namespace {

// Takes the text between the first '=' and the first ';'. In "kampus_sesi=abc; Path=/" these stand
// at 11 and 15, so 15 - 11 - 1 = 3 characters are taken. With no ';' the length wraps to a huge
// number and substr returns the rest. A cookie that was not set gives an empty string.
std::string setCookieValue(const Answer& a, const std::string& name) {
    for (auto [it, end] = a.headers.equal_range("Set-Cookie"); it != end; ++it) {
        if (it->second.rfind(name + "=", 0) == 0) {
            const auto eq = it->second.find('=');
            return it->second.substr(eq + 1, it->second.find(';') - eq - 1);
        }
    }
    return "";
}

}  // namespace

std::string samplePdf(const std::string& line) {
    api::documents::PdfWriter pdf(595, 842);
    pdf.newPage();
    pdf.text(48, 100, line, 14);
    const auto bytes = pdf.finish();
    return std::string(bytes.begin(), bytes.end());
}

std::string samplePng(int side) {
    std::vector<unsigned char> pixels(std::size_t(side * side * 3), 200);
    std::string out;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), std::size_t(size)); },
        &out, side, side, 3, pixels.data(), side * 3);
    return out;
}

std::string multipartBody(const Fields& fields, const std::vector<FilePart>& files) {
    const std::string dash = std::string("--") + kTestBoundary;
    std::string body;
    for (const auto& [name, value] : fields) {
        body += dash + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    }
    for (const auto& f : files) {
        body += dash + "\r\nContent-Disposition: form-data; name=\"" + f.field + "\"; filename=\"" + f.fileName + "\"\r\n";
        if (!f.contentType.empty()) body += "Content-Type: " + f.contentType + "\r\n";
        body += "\r\n" + f.bytes + "\r\n";
    }
    // The last delimiter carries two extra dashes, which end the body; without fields and files
    // this line is the whole body.
    return body + dash + "--\r\n";
}

std::map<std::string, std::string> folderListing(const std::filesystem::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), root).string();
        // This is a prefix test, so side files whose names continue "kampus.db" are left out too.
        if (relative.rfind("kampus.db", 0) == 0) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        out[relative] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
}

WebSession webSession(ApiHarness& api, const std::string& login, const std::string& password) {
    const auto form = api.request("GET", "masuk.html", "", "");
    const std::string signIn = setCookieValue(form, "kampus_masuk");
    // The same value goes out as the form field and as the cookie.
    const auto a = api.post("masuk.html", {{"csrf", signIn}, {"login", login}, {"password", password}},
                            {{"Cookie", "kampus_masuk=" + signIn}});
    EXPECT_EQ(a.status, 303) << a.body;
    const std::string session = setCookieValue(a, "kampus_sesi");
    return {"kampus_sesi=" + session, api::formTokenOf(session)};
}

}  // namespace kampus::test
