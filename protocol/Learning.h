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
// Lecturers' authoring of subjects (Mapel) and modules. Writes answer ServerResponds.
inline constexpr const char* kGetListModulDiKelasUrl = "getlistmoduldikelas.php";  // form: materikelas_id
inline constexpr const char* kAddMateriKelasUrl = "addmaterikelas.php";  // kelas_id, id_owner, nama_materi, deskripsi_materi, minimum_modul
inline constexpr const char* kUpdateMateriKelasUrl = "updatematerikelas.php";  // id_materi, id_owner, nama_materi, deskripsi_materi
inline constexpr const char* kPublishMateriUrl = "publishmateri.php";          // materikelasID, user_id
inline constexpr const char* kDeleteMateriKelasUrl = "deletematerikelas.php";  // id_materi, user_id
inline constexpr const char* kCopyMapelUrl = "copymapel.php";  // fromidkelas, toidkelas, selected_materikelasid, id_user
inline constexpr const char* kGetModulInfoUrl = "getmodulinfo.php";            // id -> ManageModulResponse
inline constexpr const char* kAddModulKelasUrl = "addmodulkelas.php";  // kelas_id, owner_id, nama_modul, deskripsi_modul, materikelas_id
inline constexpr const char* kUpdateModulKelasUrl = "updatemodulkelas.php";  // id, owner_id, nama_modul, deskripsi_materi
inline constexpr const char* kSetLinkYoutubeModulUrl = "setlinkyoutubemodul.php";  // id, user_id, video_link_materi
inline constexpr const char* kCreateQuisUrl = "createquis.php";                    // id_modul, id_user
inline constexpr const char* kDeleteModulKelasUrl = "deletemodulkelas.php";        // id_modul, user_id
// Multipart: id (module), id_owner, file part "file" (a PDF).
inline constexpr const char* kUploadMateriPdfUrl = "uploadmateripdf.php";
// Class members.
inline constexpr const char* kGetListMuridKelasUrl = "getlistmuridkelas.php";  // id_kelas -> MuridListResponse
// id_kelas, id_user, usernameList ("ani#budi#") -> BatchAddMuridResponse
inline constexpr const char* kBatchAddMuridKelasUrl = "batchaddmuridkelas.php";
inline constexpr const char* kAddMuridKelasUrl = "addmuridkelas.php";        // id_kelas, id_user, username
inline constexpr const char* kRemoveMuridKelasUrl = "removemuridkelas.php";  // id_kelas, id_user, murid_id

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

// A module as its management panel shows it (getmodulinfo.php).
struct ManageModulDetail {
    std::string id, nama_modul, upload_link_materi, video_link_materi, deskripsi_materi, id_quis;
    bool ishavequis = false;
};
KAMPUS_RECORD(ManageModulDetail, id, nama_modul, upload_link_materi, video_link_materi, deskripsi_materi, id_quis,
              ishavequis)

struct ManageModulResponse {
    std::string result, message;
    ManageModulDetail module;
};
KAMPUS_RECORD(ManageModulResponse, result, message, module)

struct Murid {
    std::string user_id, username;
};
KAMPUS_RECORD(Murid, user_id, username)

struct MuridListResponse {
    std::string result, message;
    std::vector<Murid> users;
};
KAMPUS_RECORD(MuridListResponse, result, message, users)

// The answer of a batch add: a ServerResponds with the counts and the user names that name no
// student account (the class screen reads none of it; the reloaded list shows who is enrolled).
struct BatchAddMuridResponse {
    std::string result, message;
    std::int32_t added = 0, already_member = 0;
    std::vector<std::string> not_found;
};
KAMPUS_RECORD(BatchAddMuridResponse, result, message, added, already_member, not_found)

}  // namespace kampus::protocol
