// The PDF viewer of a module's material: downloads the file from the bucket (showing how much has
// arrived), shows its pages one at a time and records the student's attempt at the material.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/http/HttpTypes.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfPageRenderer.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kampus {

class KelasManager;

class PDFMateriDisplayer : public Component {
public:
    ui::RawImage* materiPanel = nullptr;
    std::string downloadingTexture;  // texture keys
    std::string nomateritexture;
    std::shared_ptr<const pdf::PdfDocument> pdfDocument;
    std::string tex;
    std::int32_t CurentPage = 0;
    std::int32_t MaxPage = 0;
    std::unique_ptr<pdf::PdfPageRenderer> Pdfrenderer;
    KelasManager* kelasManager = nullptr;
    // How much of the file has arrived: shown while it downloads.
    GameObject* downloadProgress = nullptr;
    ui::Slider* downloadBar = nullptr;  // 0..100
    ui::Text* tdownloadProgress = nullptr;

    void LoadPDF(const std::string& url);
    void DoAttemptMateri();
    void Next();
    void Prev();
    void SetPageMax(std::int32_t maxPage) { MaxPage = maxPage; }
    void RpcUpdatePage() { StartRoutine(WaitPdfPage()); }

    // Later pages are drawn as large as fits in this box.
    static constexpr int kPageWidth = 1920, kPageHeight = 1080;

protected:
    void Awake() override;

private:
    Routine DownloadPDF(std::string url);
    Routine UpdateDisplayPdf();
    Routine WaitPdfPage();
    void showPage(int width, int height);
    void showProgress(const TransferProgress& progress);
    std::string bucketBase() const;
    int download_ = 0;  // the newest download: an older one's answer is dropped
};

}  // namespace kampus
