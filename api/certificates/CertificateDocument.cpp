/*
 * Lays the certificate out at fixed positions on a single page and returns the finished PDF bytes.
 * The text is Indonesian, and so is the date, which is put together from its own month table
 * rather than a system locale. The names, code and completion time are printed as the Certificate
 * holds them; nothing is looked up here.
 */
#include "api/certificates/CertificateDocument.h"

#include <ctime>

#include <array>

#include "api/documents/PdfWriter.h"

namespace kampus::api {

std::string indonesianDate(std::int64_t unixSeconds) {
    static constexpr std::array<const char*, 12> months = {"Januari", "Februari", "Maret",     "April",
                                                           "Mei",     "Juni",     "Juli",      "Agustus",
                                                           "September", "Oktober", "November", "Desember"};
    const std::time_t t = std::time_t(unixSeconds);
    std::tm tm{};
    // gmtime_r fills the caller's own tm, so certificates made at the same time on several threads
    // do not share a buffer.
    gmtime_r(&t, &tm);
    // tm_mon counts from 0 and tm_year from 1900: time 0 gives "1 Januari 1970".
    return std::to_string(tm.tm_mday) + " " + months[std::size_t(tm.tm_mon)] + " " + std::to_string(tm.tm_year + 1900);
}

std::vector<std::uint8_t> certificatePdf(const Certificate& c, const std::string& checkAddress) {
    using documents::Align;
    using documents::Rgb;
    // A4 landscape in PDF points, which puts the centre line at 421.
    constexpr double width = 842, height = 595, centre = width / 2;
    const Rgb navy{0.12, 0.31, 0.47}, grey{0.36, 0.41, 0.46};
    documents::PdfWriter pdf(width, height);
    pdf.newPage();
    pdf.rectangle(0, 0, width, 14, navy);
    pdf.rectangle(0, height - 14, width, 14, navy);
    // Four lines make a frame 36 points inside the page edge, from (36, 36) to (806, 559), clear
    // of the 14-point bands.
    pdf.line(36, 36, width - 36, 36, 1.5, navy);
    pdf.line(36, height - 36, width - 36, height - 36, 1.5, navy);
    pdf.line(36, 36, 36, height - 36, 1.5, navy);
    pdf.line(width - 36, 36, width - 36, height - 36, 1.5, navy);

    pdf.text(centre, 110, "SERTIFIKAT", 38, Align::Centre, true, navy);
    pdf.text(centre, 145, "Penyelesaian Mata Pelajaran", 16, Align::Centre, false, grey);
    pdf.text(centre, 195, "Diberikan kepada", 15, Align::Centre);
    pdf.text(centre, 240, c.fullName, 30, Align::Centre, true);
    pdf.text(centre, 285, "yang telah menyelesaikan mata pelajaran", 15, Align::Centre);
    pdf.text(centre, 325, c.subjectName, 24, Align::Centre, true, navy);
    pdf.text(centre, 372, "Kelas: " + c.className, 14, Align::Centre);
    pdf.text(centre, 396, "Dosen: " + c.lecturerName, 14, Align::Centre);
    pdf.text(centre, 420, "Tanggal selesai: " + indonesianDate(c.completedAt), 14, Align::Centre);

    pdf.text(centre, 490, "Kode verifikasi: " + c.code, 13, Align::Centre, true);
    pdf.text(centre, 512, "Periksa keaslian sertifikat ini di " + checkAddress, 10, Align::Centre, false, grey);
    return pdf.finish();
}

}  // namespace kampus::api
