/*
 * Downloads a module's PDF, shows it page by page on a panel and records the student's attempt.
 * LoadPDF starts the download and the attempt side by side, so neither waits for the other. A
 * finished download sets the document and page count, and the first page is drawn by a routine
 * after a short wait. Next and Prev only move the page number and start a routine that draws
 * whatever page is current by then. Both drawing routines end in showPage.
 */
#include "lms/PDFMateriDisplayer.h"

#include <algorithm>

#include "lms/KelasManager.h"
#include "lms/LoadingIndicator.h"
#include "lms/MateriAttempt.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/render/TextureCache.h"

namespace kampus {

void PDFMateriDisplayer::Awake() { Pdfrenderer = std::make_unique<pdf::PdfPageRenderer>(engine()); }

std::string PDFMateriDisplayer::bucketBase() const {
    // Without a class screen the base address comes from the settings, so a document can still be
    // loaded.
    return kelasManager ? kelasManager->domainSetting.BucketBase : DomainSetting::fromSettings().BucketBase;
}

void PDFMateriDisplayer::LoadPDF(const std::string& url) {
    StartRoutine(DownloadPDF(url));
    DoAttemptMateri();
}

Routine PDFMateriDisplayer::DownloadPDF(std::string url) {
    // Numbers the downloads so that progress, answers and errors of an earlier one are ignored
    // once a newer one has begun.
    const int download = ++download_;
    CurentPage = 0;
    lms::ShowLoading(engine(), true);
    if (materiPanel) materiPanel->texture = downloadingTexture;
    // An empty progress has no total, so the text starts as "0,0 MB" and not as a percentage.
    showProgress({});
    co_await Wait(0.5);

    const std::string address = bucketBase() + url;
    Log::Info(address);
    Http::GetBytes(address, *this, [this, download](const TransferProgress& p) {
            if (download == download_) showProgress(p);
        })
        .Then(
            *this,
            [this, download](const std::vector<std::uint8_t>& bytes) {
                if (download != download_) return;
                if (downloadProgress) downloadProgress->SetActive(false);
                pdfDocument = pdf::PdfDocument::fromBytes(bytes);
                Log::Info("Download PDF Complete");
                MaxPage = pdfDocument->pageCount();
                StartRoutine(UpdateDisplayPdf());
                lms::ShowLoading(engine(), false);
            },
            [this, download](const HttpError& e) {
                if (download != download_) return;
                if (downloadProgress) downloadProgress->SetActive(false);
                Log::Warn(e.message);
                if (materiPanel) materiPanel->texture = nomateritexture;
                lms::ShowLoading(engine(), false);
            });
}

void PDFMateriDisplayer::showProgress(const TransferProgress& p) {
    if (downloadProgress) downloadProgress->SetActive(true);
    // A total of 0 means the length is unknown and leaves the bar at 0. Otherwise 300 of 1200
    // bytes gives 25, and the cap holds the bar at 100 if more arrives than announced.
    const int percent = p.total > 0 ? int(std::min<std::uint64_t>(p.received * 100 / p.total, 100)) : 0;
    if (downloadBar) downloadBar->SetValue(float(percent));
    if (!tdownloadProgress) return;
    if (p.total > 0) {
        tdownloadProgress->text = "Mengunduh materi " + std::to_string(percent) + " %";
    } else {
        // Without a length only the amount can be told, in tenths of a megabyte.
        const std::uint64_t tenths = p.received * 10 / (1024 * 1024);
        // Whole and tenth are split by integer arithmetic to get a decimal comma: 1572864 bytes
        // are 15 tenths, shown as "1,5 MB".
        tdownloadProgress->text =
            "Mengunduh materi " + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) + " MB";
    }
}

// Independent of the download's outcome: the attempt is posted as soon as LoadPDF is called, and a
// failure is only logged.
void PDFMateriDisplayer::DoAttemptMateri() {
    if (!kelasManager) {
        Log::Warn("PDF viewer: no class screen to record the attempt with");
        return;
    }
    Log::Info("materikelas_id:" + kelasManager->Muridmaterikelas_idlast + " modulkelas_id:" +
              kelasManager->MuridModulIdlast + " user_id:" + engine().prefs().GetString("id"));
    lms::ShowLoading(engine(), true);
    lms::PostMateriAttempt(*kelasManager).Then(
        *this, [this](const protocol::ServerResponds&) { lms::ShowLoading(engine(), false); },
        [this](const HttpError& e) {
            Log::Warn("eror create keas:" + e.message);
            lms::ShowLoading(engine(), false);
        });
}

Routine PDFMateriDisplayer::UpdateDisplayPdf() {
    co_await Wait(1);
    if (!pdfDocument || !pdfDocument->isValid()) {
        Log::Warn("Pdf document Not Valid");
        co_return;
    }
    Log::Info("Displaying PDF");
    if (Pdfrenderer) Pdfrenderer->dispose();
    // Each newly loaded document gets a fresh renderer, the previous one being disposed of first.
    Pdfrenderer = std::make_unique<pdf::PdfPageRenderer>(engine());
    // The first picture is the page at its own size in points.
    const pdf::PageSize size = pdfDocument->pageSize(CurentPage);
    showPage(int(size.width), int(size.height));
}

void PDFMateriDisplayer::Next() {
    // Stops at the last page, MaxPage - 1, since pages count from 0. While MaxPage is 0 the page
    // stays 0.
    if (CurentPage < MaxPage - 1) ++CurentPage;
    StartRoutine(WaitPdfPage());
}

void PDFMateriDisplayer::Prev() {
    if (CurentPage > 0) --CurentPage;
    StartRoutine(WaitPdfPage());
}

// Reads CurentPage only after the wait, so several quick presses all draw the page reached last.
Routine PDFMateriDisplayer::WaitPdfPage() {
    co_await Wait(0.1);
    if (!pdfDocument || !pdfDocument->isValid()) {
        Log::Warn("Pdf document Not Valid");
        co_return;
    }
    Log::Info("Update PDF Page:" + std::to_string(CurentPage));
    // As large as fits in 1920 x 1080 with the page's own proportions: stretched to fill the box,
    // an upright page would be drawn squashed.
    const pdf::PageSize size = pdfDocument->pageSize(CurentPage);
    // A page without an area would make the divisions below meaningless, so the picture already
    // shown stays.
    if (size.width <= 0 || size.height <= 0) co_return;
    // The smaller ratio wins so that both sides fit: a page of 600 by 800 gives min(3.2, 1.35) =
    // 1.35 and is drawn at 810 by 1080.
    const double scale = std::min(kPageWidth / size.width, kPageHeight / size.height);
    showPage(int(size.width * scale), int(size.height * scale));
}

// The picture arrives through the callback as a texture key. The panel changes only then, and an
// empty key leaves it as it was.
void PDFMateriDisplayer::showPage(int width, int height) {
    if (!Pdfrenderer) Pdfrenderer = std::make_unique<pdf::PdfPageRenderer>(engine());
    Pdfrenderer->render(pdfDocument, CurentPage, width, height, [this](const std::string& key) {
        if (key.empty()) return;
        // Clamped and bilinear without anisotropy: one page drawn about at its own size.
        engine().service<render::TextureCache>().setSampling(
            key, {render::TextureSampling::Wrap::Clamp, render::TextureSampling::Filter::Bilinear, 0});
        tex = key;
        if (materiPanel) materiPanel->texture = key;
    });
}

}  // namespace kampus
