/*
 * Shows the announcements and lets a lecturer publish one with an optional picture. The get and
 * post handlers share informasiPage: the first passes an empty refusal, the second passes the one
 * the service filled in, which sets both the message and the status. Both run inside
 * WebAuth::signedIn, so a post reaches the service only after its form token has matched.
 */
#include "api/web/InformasiPages.h"

#include "api/http/BucketRoutes.h"
#include "api/web/Html.h"

namespace kampus::api::web {
namespace {

// The page speaks to the lecturer in the pages' language; the service's refusals are for operators.
std::string pageProblem(const UploadRefusal& refusal, const UploadLimits& limits) {
    // Chooses the sentence by status alone; a status without a case of its own gets the general
    // "try again" text.
    switch (refusal.status) {
        case 400: return "Teks pengumuman tidak boleh kosong.";
        // Whole megabytes by integer division: 5242880 bytes reads "5 MB", and a limit between two
        // whole numbers is rounded down.
        case 413: return "Gambar lebih besar dari " + std::to_string(limits.maxPictureBytes / (1024 * 1024)) + " MB.";
        case 415: return "Berkas ini bukan gambar PNG, JPEG, GIF atau BMP yang dapat ditampilkan.";
        default: return "Pengumuman tidak dapat disimpan. Coba lagi sebentar lagi.";
    }
}

// `problem`: the refusal of the last post (status 0: none).
httplib::Response informasiPage(InformasiService& informasi, const Lecturer& lecturer, const UploadRefusal& problem,
                                const UploadLimits& limits) {
    std::string body = "<h1>Pengumuman</h1>\n<section>\n<h2>Terbitkan pengumuman</h2>\n";
    // Status 0 stands for no refusal, which is what the value-initialised `{}` of the get handler
    // relies on.
    if (problem.status) body += "<p class=\"problem\" role=\"alert\">" + escape(pageProblem(problem, limits)) + "</p>\n";
    body += "<form method=\"post\" action=\"" + std::string(kInformasiPage) + "\" enctype=\"multipart/form-data\">\n" +
            formTokenField(lecturer) +
            "\n<label for=\"text\">Teks</label>\n<textarea id=\"text\" name=\"text\" rows=\"4\" required></textarea>\n"
            "<label for=\"gambar\">Gambar (tidak wajib)</label>\n"
            "<input type=\"file\" id=\"gambar\" name=\"gambar\" accept=\"image/png,image/jpeg,image/gif,image/bmp\">\n"
            "<div><button type=\"submit\">Terbitkan</button></div>\n</form>\n</section>\n<section>\n"
            "<h2>Sudah terbit</h2>\n";
    const auto list = informasi.all();
    if (list.empty()) body += "<p class=\"muted\">Belum ada pengumuman.</p>\n";
    for (const auto& info : list) {
        body += "<article>\n<p>" + escape(info.text) + "</p>\n<p class=\"muted\">Tanggal diterbitkan: " +
                escape(info.datetimeadded) + "</p>\n";
        // An empty linkfoto marks an announcement without a picture, so no broken image is drawn.
        if (!info.linkfoto.empty()) {
            body += "<img src=\"" + std::string(kBucketBasePath) + escape(info.linkfoto) + "\" alt=\"\">\n";
        }
        body += "</article>\n";
    }
    body += "</section>";
    auto res = lecturerPage(lecturer, "Pengumuman", body);
    // lecturerPage answers 200; a refused post must carry the refusal's own status instead.
    if (problem.status) res.status = problem.status;
    return res;
}

}  // namespace

void addInformasiPages(Router& router, WebAuth& auth, InformasiService& informasi, const UploadLimits& limits) {
    // The body limit covers the picture plus an allowance for the multipart framing and other
    // fields; with the picture limit alone, a picture of just the allowed size would not fit.
    router.acceptUploads(kInformasiPage, limits.maxPictureBytes + kMultipartOverheadBytes);
    // `limits` is copied into the handlers because they run after this function has returned; the
    // services are held by reference and must live on.
    router.getPage(kInformasiPage, [&auth, &informasi, limits](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) { return informasiPage(informasi, lecturer, {}, limits); });
    });
    router.postPage(kInformasiPage, [&auth, &informasi, limits](const PageRequest& r) {
        return auth.signedIn(r, [&](const Lecturer& lecturer) {
            NewInformasi added{r.form.field("text"), std::nullopt, lecturer.user};
            // A browser sends the file field even when nothing was chosen: an empty part without a name.
            const auto* picture = r.file("gambar");
            // Only a part with neither name nor bytes counts as "no picture". A named but empty
            // file is still handed to the service as a picture.
            if (picture && !(picture->fileName.empty() && picture->bytes.empty())) added.picture = picture->bytes;
            UploadRefusal refusal;
            // When add returns false, `refusal` holds the reason and the page is drawn again
            // instead of redirecting.
            if (!informasi.add(added, refusal)) return informasiPage(informasi, lecturer, refusal, limits);
            // After a post, a page to load again safely.
            return redirect(kInformasiPage);
        });
    });
}

}  // namespace kampus::api::web
