/*
 * Registers two pages whose handlers ask for no session: one turns a key into a PDF certificate,
 * the other looks a certificate up by its code. The download decodes the key into a student name
 * and a subject name, asks the learning records for that completion, has the registry grant a
 * certificate for it, and prints the check page's address with the certificate's code into the
 * PDF. Both handlers hold references to the services, so these must outlive the router.
 */
#include "api/web/CertificatePages.h"

#include <algorithm>

#include "api/certificates/CertificateDocument.h"
#include "api/certificates/CertificateKey.h"
#include "api/web/Html.h"
#include "api/web/WebAuth.h"
#include "protocol/Learning.h"

namespace kampus::api::web {
namespace {

httplib::Response notFound() {
    return messagePage(404, "Sertifikat tidak ditemukan",
                       "Sertifikat tidak ditemukan. Periksa kembali tautan atau kode verifikasinya.");
}

// The path before the query: "a.php?e=" gives "a.php". Without a "?" find returns npos and substr
// keeps the whole address.
std::string routePath(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }

}  // namespace

void addCertificatePages(Router& router, LearningService& learning, CertificateRegistry& registry,
                         std::string webRoot) {
    router.getPage(std::string(kApiBasePath) + routePath(protocol::kDownloadSertifikatUrl),
                   [&learning, &registry, webRoot](const PageRequest& r) {
                       // The client appends the key unescaped, so a "+" of Base64 arrives as a space.
                       std::string key = r.query.field("e");
                       std::replace(key.begin(), key.end(), ' ', '+');
                       const auto decoded = decodeCertificateKey(key);
                       if (!decoded || decoded->fullName.empty() || decoded->subjectName.empty()) return notFound();
                       const auto completion = learning.progress().completion(decoded->fullName, decoded->subjectName);
                       if (!completion) return notFound();
                       // Granted from the stored completion, not from the names decoded out of the
                       // key.
                       const Certificate certificate = registry.grant(*completion);
                       const std::string check = siteRoot(r.http, webRoot) + kCertificateCheckPage +
                                                 "?kode=" + certificate.code;
                       const auto bytes = certificatePdf(certificate, check);
                       httplib::Response res;
                       res.status = 200;
                       // Built from an iterator pair, so zero bytes inside the PDF do not cut it
                       // short.
                       res.set_content(std::string(bytes.begin(), bytes.end()), "application/pdf");
                       res.set_header("Content-Disposition", "inline; filename=\"sertifikat.pdf\"");
                       res.set_header("Cache-Control", "no-store");
                       res.set_header("X-Content-Type-Options", "nosniff");
                       return res;
                   });
    router.getPage(kCertificateCheckPage, [&registry](const PageRequest& r) {
        // This page only looks up; an unknown code gets the 404 and grants nothing.
        const auto certificate = registry.find(r.query.field("kode"));
        if (!certificate) return notFound();
        const std::string body =
            "<main>\n<section>\n<h1>Sertifikat sah</h1>\n<table>\n<tr><th>Kode verifikasi</th><td>" +
            escape(certificate->code) + "</td></tr>\n<tr><th>Nama</th><td>" + escape(certificate->fullName) +
            "</td></tr>\n<tr><th>Mata pelajaran</th><td>" + escape(certificate->subjectName) +
            "</td></tr>\n<tr><th>Kelas</th><td>" + escape(certificate->className) + "</td></tr>\n<tr><th>Dosen</th><td>" +
            escape(certificate->lecturerName) + "</td></tr>\n<tr><th>Tanggal selesai</th><td>" +
            escape(indonesianDate(certificate->completedAt)) + "</td></tr>\n</table>\n</section>\n</main>";
        return page(200, "Sertifikat sah", body);
    });
}

}  // namespace kampus::api::web
