/*
 * Seeds a demonstration class from a table held in code: it finds the demo accounts, then adds the
 * class, enrolments, subjects, modules and PDF files that are not there yet. Classes, subjects and
 * modules are looked up by name before they are added, so a repeated run meets the rows of the
 * earlier one and moves on. The PDF path in the table joins database and disk: it is stored with
 * the module and also names the file below the bucket folder, which is drawn page by page and then
 * written. The demo accounts have to exist before the seeding starts.
 */
#include "api/learning/DemoClass.h"

#include <fstream>
#include <vector>

#include "api/accounts/DemoAccounts.h"
#include "api/documents/PdfWriter.h"
#include "protocol/Accounts.h"

namespace kampus::api {
namespace {

// Each entry of `lines` is drawn by one text call with no wrapping here, so long sentences are
// broken by hand in the table.
struct DemoPage {
    const char* heading;
    std::vector<const char*> lines;
};

// No pointer here may be null: `pdfPath` is dereferenced to see whether it is empty, and the names
// are turned into string views. `pages` is used only when `pdfPath` is not empty.
struct DemoModule {
    const char* name;
    const char* description;
    const char* pdfPath;  // below the bucket folder; empty for none
    const char* videoLink;
    std::vector<DemoPage> pages;  // the PDF's pages, when it has one
};

// The name is the key by which a later run recognises the subject within the class. Renaming an
// entry makes the next run add a second subject beside the old one.
struct DemoSubject {
    const char* name;
    const char* description;
    const char* jadwal;
    std::vector<DemoModule> modules;
};

const std::vector<DemoSubject>& demoSubjects() {
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid.
    static const std::vector<DemoSubject> subjects = {
        {"Pengantar Informatika",
         "Mengenal komputer, program dan cara keduanya bekerja sama.",
         "Senin, 08.00 - 09.40",
         {
             {"Apa Itu Informatika",
              "Bacaan tiga halaman: komputer, program dan data.",
              "materi/demo-pengantar.pdf",
              "",
              {
                  {"Komputer",
                   {"Komputer menerima masukan, mengolahnya,",
                    "lalu memberi keluaran.",
                    "Bagian utamanya: prosesor, memori, penyimpanan,",
                    "dan perangkat masukan-keluaran.",
                    "Prosesor menjalankan perintah satu per satu dengan sangat cepat."}},
                  {"Program",
                   {"Program adalah urutan perintah yang ditulis manusia",
                    "untuk komputer.",
                    "Bahasa pemrograman membuat perintah itu mudah dibaca",
                    "dan diperiksa.",
                    "Program yang baik jelas, teruji, dan mudah diubah."}},
                  {"Data",
                   {"Data adalah fakta yang disimpan: angka, teks, gambar, suara.",
                    "Program mengolah data menjadi informasi yang berguna.",
                    "Selanjutnya: tonton video modul berikutnya,",
                    "lalu baca rangkumannya."}},
              }},
             {"Video: Cara Kerja Komputer", "Tonton videonya sampai selesai.", "",
              "https://video.kampus.example/cara-kerja-komputer", {}},
             {"Rangkuman", "Ingat tiga kata kunci: masukan, proses, keluaran.", "", "", {}},
         }},
        {"Basis Data",
         "Menyimpan dan mencari data dengan tabel dan kueri.",
         "Rabu, 10.00 - 11.40",
         {
             {"Tabel dan Relasi",
              "Bacaan tiga halaman tentang tabel, kunci dan relasi.",
              "materi/demo-basis-data.pdf",
              "",
              {
                  {"Tabel",
                   {"Basis data relasional menyimpan data dalam tabel.",
                    "Setiap baris adalah satu catatan, setiap kolom satu sifat.",
                    "Contoh: tabel murid dengan kolom nomor induk, nama, dan kelas."}},
                  {"Kunci",
                   {"Kunci utama membedakan setiap baris dari baris lainnya.",
                    "Kunci tamu menunjuk ke baris di tabel lain.",
                    "Dengan kunci, data tidak perlu ditulis dua kali."}},
                  {"Kueri",
                   {"Kueri meminta data dari tabel: siapa, apa, dan berapa.",
                    "Kueri dapat menggabungkan beberapa tabel lewat kuncinya.",
                    "Selanjutnya: tonton video kueri,",
                    "lalu kerjakan latihan mandiri."}},
              }},
             {"Video: Kueri Pertama", "Contoh kueri langkah demi langkah.", "",
              "https://video.kampus.example/kueri-pertama", {}},
             {"Latihan Mandiri", "Rancang tabel untuk perpustakaan sekolahmu.", "", "", {}},
         }},
    };
    return subjects;
}

// A plain reading: a title band, a heading and lines on each page, and the page number.
std::vector<std::uint8_t> materialPdf(const DemoSubject& subject, const DemoModule& module) {
    constexpr double kWidth = 595, kHeight = 842;  // A4 portrait
    const documents::Rgb band{0.12, 0.33, 0.55}, white{1, 1, 1}, grey{0.4, 0.4, 0.4};
    documents::PdfWriter pdf(kWidth, kHeight);
    const int pages = int(module.pages.size());
    // The index starts at 0 and the footer prints it plus one: three pages read "Halaman 1 dari 3"
    // to "Halaman 3 dari 3".
    for (int i = 0; i < pages; ++i) {
        const auto& page = module.pages[std::size_t(i)];
        pdf.newPage();
        pdf.rectangle(0, 0, kWidth, 90, band);
        pdf.text(48, 40, subject.name, 14, documents::Align::Left, false, white);
        pdf.text(48, 70, module.name, 22, documents::Align::Left, true, white);
        pdf.text(48, 160, page.heading, 20, documents::Align::Left, true);
        // Lines start at 200 and step by 26, and the footer rule is at 842 - 60 = 782. The 23rd
        // line lands at 200 + 22 * 26 = 772; a 24th would be at 798, past the rule, and no new
        // page is started for it.
        double y = 200;
        for (const char* line : page.lines) {
            pdf.text(48, y, line, 13);
            y += 26;
        }
        pdf.line(48, kHeight - 60, kWidth - 48, kHeight - 60, 0.5, grey);
        pdf.text(kWidth / 2, kHeight - 40,
                 "Halaman " + std::to_string(i + 1) + " dari " + std::to_string(pages), 10,
                 documents::Align::Centre, false, grey);
    }
    return pdf.finish();
}

// Writes the file only when it is missing, through a temporary name, so a half-written PDF never
// stands under the real one.
void writeMissingFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary file sits beside the real one, so the rename stays within one file system and
    // does not have to copy.
    const auto temporary = path.string() + ".part";
    {
        // Truncating drops what an interrupted run may have left under the temporary name. The
        // enclosing block closes the stream before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Buffered bytes are pushed out first, so that a failure such as a full disk shows in the
        // stream state tested next. Throwing there leaves the real name absent, and the next run
        // tries again.
        out.flush();
        if (!out) throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
}

// Returns the first match, or null when there is none. The pointer leads into `list`, so the
// caller keeps the list alive and unchanged while using it.
template <class List, class Name>
auto findNamed(const List& list, Name name) -> const typename List::value_type* {
    for (const auto& item : list) {
        if (item.name == name) return &item;
    }
    return nullptr;
}

}  // namespace

std::filesystem::path bucketFolder(const std::string& dataDir) { return std::filesystem::path(dataDir) / "bucket"; }

void seedDemoClass(LearningService& learning, AccountService& accounts, const std::filesystem::path& bucketDir,
                   std::ostream& out) {
    std::optional<User> lecturer;
    std::vector<User> students;
    for (const auto& demo : demoAccounts()) {
        auto user = accounts.findByEmail(demo.email);
        // An account that was never made is skipped; the class is then seeded with the students
        // that do exist.
        if (!user) continue;
        if (user->isLecturer()) {
            // The first lecturer in the order of the demo accounts owns everything made below;
            // further ones are ignored.
            if (!lecturer) lecturer = *user;
        } else {
            students.push_back(*user);
        }
    }
    if (!lecturer) {
        out << "demo class: not made, the demo lecturer account is missing\n";
        return;
    }

    std::string problem;
    auto kelas = learning.classes().findByName(lecturer->id, kDemoClassName);
    // Noted before `kelas` is filled in below, because the closing message tells a new class from
    // one found.
    const bool made = !kelas;
    if (!kelas) {
        const auto id = learning.classes().createClass(kDemoClassName, lecturer->id, problem);
        if (!id) throw std::runtime_error("demo class: " + problem);
        // Read back by id, so that both branches go on with the same full record.
        kelas = learning.classes().find(*id);
    }
    // The result is dropped on purpose: on a repeated run the students are already members, which
    // is no error here.
    for (const auto& s : students) learning.classes().addMember(kelas->id, s.id);

    auto& subjects = learning.subjects();
    for (const auto& demo : demoSubjects()) {
        // Unpublished subjects are included; otherwise one that the lecturer has hidden would look
        // missing and be added again.
        const auto existing = subjects.subjectsOf(kelas->id, Visibility::All);
        std::int64_t subjectId = 0;
        if (const auto* found = findNamed(existing, std::string_view(demo.name))) {
            subjectId = found->id;
        } else {
            const auto id = subjects.addSubject(
                {kelas->id, lecturer->id, demo.name, demo.description, 0, demo.jadwal, true}, problem);
            if (!id) throw std::runtime_error("demo subject: " + problem);
            subjectId = *id;
        }
        // Taken once, before the loop adds anything, so module names within one subject of the
        // table must differ: a repeated name would not be noticed on the first run.
        const auto modules = subjects.modulesOf(subjectId);
        for (const auto& m : demo.modules) {
            // A module that is found is left as it stands, even if its description or links differ
            // from the table.
            if (!findNamed(modules, std::string_view(m.name)) &&
                !subjects.addModule({subjectId, m.name, m.description, m.pdfPath, m.videoLink}, problem)) {
                throw std::runtime_error("demo module: " + problem);
            }
            const auto file = bucketDir / m.pdfPath;
            // The file is checked apart from the row, so a PDF deleted from the bucket is made
            // again although its module exists. The empty path is ruled out first, as it would
            // name no file below the bucket.
            if (*m.pdfPath && !std::filesystem::exists(file)) writeMissingFile(file, materialPdf(demo, m));
        }
    }
    // Only looked up and created; no subject or student is added to it here, and one that has been
    // filled since is not emptied.
    auto empty = learning.classes().findByName(lecturer->id, kDemoEmptyClassName);
    if (!empty && !learning.classes().createClass(kDemoEmptyClassName, lecturer->id, problem)) {
        throw std::runtime_error("demo class: " + problem);
    }
    // The number counts the demo student accounts found, not the enrolments made by this run.
    out << "demo class: " << kDemoClassName << " (id " << kelas->id << ")" << (made ? "" : ", already there")
        << ", taught by " << lecturer->email << ", " << students.size() << " students; " << kDemoEmptyClassName
        << " without subjects or students\n";
    out.flush();
}

}  // namespace kampus::api
