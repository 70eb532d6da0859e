// Answer records of the learning endpoints (classes, subjects, modules, material attempts), shared by
// the class screen and kampus-api. Ids travel as decimal text except where the record says integer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/record/Record.h"

namespace kampus::protocol {

// Endpoints, relative to the API base address (host root + "play/api/").
inline constexpr const char* kGetKelasListUrl = "getkelaslist.php";                // form: user_id
inline constexpr const char* kGetKelasDetailUrl = "getkelasdetail.php";            // form: id_kelas
inline constexpr const char* kGetMateriKelasUrl = "getmaterikelas.php";            // form: id_kelas
inline constexpr const char* kGetListModulAndInfoUrl = "getlistmodulandinfo.php";  // form: materikelas_id, user_id
inline constexpr const char* kAttemptMateriPdfUrl = "attemptmateripdf.php";  // form: materikelas_id, modulkelas_id, user_id
// A GET below the API base address: "downloadsertifikat.php?e=" + certificate key.
inline constexpr const char* kDownloadSertifikatUrl = "downloadsertifikat.php?e=";
// Below the web-page base address: "progressmaterikelas.html?id=" + class id + "&name=" + class name.
inline constexpr const char* kProgressMateriKelasPage = "progressmaterikelas.html";

// The role word of a lecturer; every other role counts as a student.
inline constexpr const char* kLecturerRole = "Dosen";

struct Kelas {
    std::int32_t id_kelas = 0;
    std::string nama_kelas;
};
KAMPUS_RECORD(Kelas, id_kelas, nama_kelas)

struct KelasListResponse {
    std::string result, message;
    std::vector<Kelas> kelas;
};
KAMPUS_RECORD(KelasListResponse, result, message, kelas)

// One subject (shown as "Mapel"). `minimum_modul` 0 means no minimum was given.
struct Materi {
    std::string id_materi, nama_materi, deskripsi_materi, upload_link_materi;
    bool published = false;
    std::int32_t minimum_modul = 0;
    std::string guru_name, jadwal;
};
KAMPUS_RECORD(Materi, id_materi, nama_materi, deskripsi_materi, upload_link_materi, published, minimum_modul,
              guru_name, jadwal)

struct KelasDetailResponse {
    std::string result, message, nama_kelas, guru_mengajar, jumlah_murid, jumlah_materi;
    std::vector<Materi> materials;
};
KAMPUS_RECORD(KelasDetailResponse, result, message, nama_kelas, guru_mengajar, jumlah_murid, jumlah_materi, materials)

struct ListMateriKelasResponse {
    std::string result, message;
    std::vector<Materi> materials;
};
KAMPUS_RECORD(ListMateriKelasResponse, result, message, materials)

// One module of a subject. `upload_link_materi` is relative to the bucket base address; empty fields
// mean the module has no PDF, video or quiz.
struct Modul {
    std::string id_modul, nama_modul, upload_link_materi, video_link_materi, deskripsi_materi;
    bool is_complete = false;
    std::string last_attempt_date, id_quis;
};
KAMPUS_RECORD(Modul, id_modul, nama_modul, upload_link_materi, video_link_materi, deskripsi_materi, is_complete,
              last_attempt_date, id_quis)

// `minimum_modules` is the effective minimum (a stored 0 counts as the default) and divides the
// progress percentage.
struct ListModulKelasResponse {
    std::string result, message;
    std::int32_t minimum_modules = 0;
    std::vector<Modul> modules;
};
KAMPUS_RECORD(ListModulKelasResponse, result, message, minimum_modules, modules)

}  // namespace kampus::protocol
