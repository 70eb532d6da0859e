/*
 * Holds the material's name, page and page count in synchronised values set by the server
 * handlers, and turns them into pictures on the clients. An upload ends in RpcNewFile; OnNewFile
 * stores the name, resets the pages and has the clients run DownloadRoutine. The opened document's
 * page count goes back through RpcSetPageMax, and FirstDisplayRoutine draws the current page.
 * OnNext and OnPrev move CurentPage and trigger PageDisplayRoutine. The waits in these routines
 * matter, because a value can arrive after the call that announces it.
 */
#include "classroom/WhiteboardManager.h"

#include <filesystem>

#include "classroom/MateriPanelHelper.h"
#include "classroom/UploadMateriPanelHelper.h"
#include "core/DomainSetting.h"
#include "core/GameManager.h"
#include "net/CallerRole.h"
#include "platform/engine/Engine.h"
#include "platform/http/Api.h"
#include "platform/log/Log.h"
#include "platform/net/NetworkObject.h"
#include "platform/record/Record.h"
#include "platform/render/TextureCache.h"
#include "protocol/Accounts.h"
#include "protocol/ClassRoom.h"

namespace kampus {
namespace {

// "a/b/lesson.pdf" gives "lesson.pdf"; a path that ends in a slash gives an empty string.
std::string lastPathComponent(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

void WhiteboardManager::Awake() { Pdfrenderer = std::make_unique<pdf::PdfPageRenderer>(engine()); }

void WhiteboardManager::OnStartClient() {
    if (!gameManager) gameManager = GameManager::_instace.of(engine());
    // The whiteboard reaches a client once it joined the room: the room's material follows.
    StartInit();
}

// --- server ------------------------------------------------------------------------------------------

void WhiteboardManager::OnNewFile(std::string newPath, net::ObjectRef player) {
    if (!CallerIsLecturer(*this) || !IsCallersOwnPlayer(*this, player)) {
        Log::Info("NOT DOSEN!");
        return;
    }
    // Only a stored file's own name is taken: the announcement never names a folder.
    whiteboardName.Set(lastPathComponent(newPath));
    // The server does not open the document, so it assumes one page. OnNext therefore stays at
    // page 0 until a lecturer's client reports the real count through OnSetPageMax.
    MaxPage.Set(1);
    CurentPage.Set(0);
    RpcOnNewMateri();
}

// Clients report their count after a download, whoever uses them, so refusals from students are
// normal here and the lecturer's report is the one that counts.
void WhiteboardManager::OnSetPageMax(std::int32_t maxPage, net::ObjectRef player) {
    if (!CallerIsLecturer(*this) || !IsCallersOwnPlayer(*this, player)) {
        Log::Info("NOT DOSEN!");
        return;
    }
    if (maxPage < 1) return;  // a document that did not open has no pages to turn to
    MaxPage.Set(maxPage);
    // Pages count from 0, so the last one is maxPage - 1: with CurentPage 7 and maxPage 5 the page
    // becomes 4.
    if (CurentPage.value() >= maxPage) CurentPage.Set(maxPage - 1);
}

void WhiteboardManager::OnNext() {
    if (!CallerIsLecturer(*this)) return;
    // With MaxPage 3 the pages are 0 to 2, so at page 2 nothing moves, though the clients are
    // still told to redraw.
    if (CurentPage.value() < MaxPage.value() - 1) CurentPage.Set(CurentPage.value() + 1);
    RpcUpdatePage();
}

void WhiteboardManager::OnPrev() {
    if (!CallerIsLecturer(*this)) return;
    if (CurentPage.value() > 0) CurentPage.Set(CurentPage.value() - 1);
    RpcUpdatePage();
}

// --- client ------------------------------------------------------------------------------------------

void WhiteboardManager::OnUpdatePage() { StartRoutine(PageDisplayRoutine()); }

void WhiteboardManager::OnNewMateri() {
    if (uploadMateriPanelHelper && uploadMateriPanelHelper->textCurentFileSelected)
        uploadMateriPanelHelper->textCurentFileSelected->text = whiteboardName.value();
    StartRoutine(DownloadRoutine());
}

void WhiteboardManager::StartInit() { StartRoutine(StartInitRoutine()); }

Routine WhiteboardManager::StartInitRoutine() {
    co_await Wait(kStartWait);
    // The client may have stopped during the long wait, so this is asked after it and not before.
    if (!IsClient()) co_return;
    // An empty name means that no material has been announced, so there is nothing to download.
    if (whiteboardName.value().empty()) {
        showPicture(noMateriTexture, true, true);
        co_return;
    }
    setCurrentFileText(kMateriLabel + whiteboardName.value());
    StartRoutine(DownloadRoutine());
}

Routine WhiteboardManager::DownloadRoutine() {
    // The board changes at once, while the panel keeps its picture until the wait is over.
    showPicture(downloadingTexture, true, false);
    co_await Wait(kDownloadWait);
    showPicture(downloadingTexture, false, true);
    // Read after the wait, so that a name just announced has time to arrive. The copy goes into
    // the callback, which keeps the label in step with the requested file even if whiteboardName
    // changes during the download.
    const std::string name = whiteboardName.value();
    Http::GetBytes(uploadsAddress() + lastPathComponent(name))
        .Then(
            *this,
            [this, name](const std::vector<std::uint8_t>& bytes) {
                pdfDocument = pdf::PdfDocument::fromBytes(bytes);
                Log::Info("Download PDF Complete");
                setCurrentFileText(kMateriLabel + name);
                RpcSetPageMax(std::int32_t(pdfDocument->pageCount()), ownPlayer());
                StartRoutine(FirstDisplayRoutine());
            },
            [this](const HttpError& e) {
                Log::Warn(e.message);
                showPicture(noMateriTexture, true, true);
            });
}

Routine WhiteboardManager::FirstDisplayRoutine() {
    co_await Wait(kFirstDisplayWait);
    // Drawing starts from this check because an answer can arrive whose bytes are not a usable
    // PDF.
    if (!hasValidDocument()) {
        Log::Warn("Pdf document Not Valid");
        co_return;
    }
    Log::Info("Displaying PDF");
    // A newly downloaded document gets a fresh renderer; page turns go straight to
    // renderCurrentPage and keep the one they have.
    if (Pdfrenderer) Pdfrenderer->dispose();
    Pdfrenderer = std::make_unique<pdf::PdfPageRenderer>(engine());
    renderCurrentPage();
}

Routine WhiteboardManager::PageDisplayRoutine() {
    co_await Wait(kPageWait);
    // A page turn can reach a client that has no document yet, because its download is still
    // running or has failed.
    if (!hasValidDocument()) {
        Log::Warn("Pdf document Not Valid");
        co_return;
    }
    setCurrentFileText(whiteboardName.value());
    Log::Info("Update PDF Page:" + std::to_string(CurentPage.value()));
    renderCurrentPage();
}

// Draws CurentPage as it stands at the call. The picture is set in the callback, which receives a
// texture key and not the pixels.
void WhiteboardManager::renderCurrentPage() {
    if (!Pdfrenderer) Pdfrenderer = std::make_unique<pdf::PdfPageRenderer>(engine());
    Pdfrenderer->render(pdfDocument, CurentPage.value(), kPageWidth, kPageHeight, [this](const std::string& key) {
        // Without a key, the picture shown last and tex stay as they are.
        if (key.empty()) return;
        // Clamped and bilinear without anisotropy: one page seen about at its own size.
        engine().service<render::TextureCache>().setSampling(
            key, {render::TextureSampling::Wrap::Clamp, render::TextureSampling::Filter::Bilinear, 0});
        tex = key;
        showPicture(key, true, true);
    });
}

void WhiteboardManager::showPicture(const std::string& key, bool board, bool panel) {
    if (board && papanRenderer) papanRenderer->texture = key;
    if (panel && papanPanelImg) papanPanelImg->texture = key;
}

void WhiteboardManager::setCurrentFileText(const std::string& text) {
    if (uploadMateriPanelHelper && uploadMateriPanelHelper->textCurentFile)
        uploadMateriPanelHelper->textCurentFile->text = text;
}

// --- the lecturer's upload ---------------------------------------------------------------------------

void WhiteboardManager::OpenFile() {
    // Picking a file just remembers its path and shows the upload button; nothing is sent before
    // UploadToServer.
    pick_.Open(*this, {"Select Class Material", "", "", extensions}, [this](const std::string& path) {
        Log::Info("Opening");
        if (btnUpload) btnUpload->SetActive(true);
        if (txtfilepath) txtfilepath->text = path;
        selectedFilePath = path;
    });
}

void WhiteboardManager::ResetOP() {
    Log::Info("Reseting Instance");
    pick_.Stop();
}

void WhiteboardManager::UploadToServer() {
    // Hidden during the upload so that these buttons cannot start a second one; both outcomes in
    // UploadRoutine show them again.
    setUploadButtons(false);
    if (txtWaitingUpload) {
        txtWaitingUpload->gameObject().SetActive(true);
        txtWaitingUpload->text = "(Uploading..)";
    }
    StartRoutine(UploadRoutine());
}

Routine WhiteboardManager::UploadRoutine() {
    co_await NextFrame();
    if (txtWaitingUpload) txtWaitingUpload->gameObject().SetActive(false);
    // Shared by a refused request and an unusable answer. The callbacks take it by copy because
    // the routine, with its locals, has ended by the time the answer arrives.
    auto failed = [this](const std::string& message) {
        Log::Warn(message);
        if (txtWaitingUpload) {
            txtWaitingUpload->gameObject().SetActive(true);
            txtWaitingUpload->text = "<color=red>(Last Upload Failed)";
        }
        setUploadButtons(true);
        if (materiPanelHelper) materiPanelHelper->DisableButton();
    };
    const std::string base = DomainSetting::fromSettings().ApiBase;
    lms::PostPickedFile(base + protocol::kUploadMateriUrl, {}, "file", selectedFilePath, "application/pdf")
        .Then(
            *this,
            [this, failed](const HttpResponse& r) {
                // The server chooses the stored name; the picked file's own name is never announced.
                const auto answer = record::decode<protocol::ServerResponds>(r.body);
                // A successful request is not enough: the message must carry the stored name,
                // since that is what gets announced. The log takes at most 200 characters of the
                // body.
                if (!answer || answer->result == protocol::kFailed || answer->message.empty())
                    return failed("upload answer without a stored name: " + r.body.substr(0, 200));
                if (txtWaitingUpload) {
                    txtWaitingUpload->gameObject().SetActive(true);
                    txtWaitingUpload->text = "<color=green>(Last Upload Succes)";
                }
                // Announced before the local download starts, whose wait leaves time for the new
                // name to come back from the server.
                RpcNewFile(answer->message, ownPlayer());
                StartRoutine(DownloadRoutine());
                setUploadButtons(true);
                if (materiPanelHelper) materiPanelHelper->EnableButton();
            },
            [failed](const HttpError& e) { failed(lms::UploadRefusalMessage(e)); });
}

void WhiteboardManager::setUploadButtons(bool shown) {
    if (btnSelect) btnSelect->SetActive(shown);
    if (btnUpload) btnUpload->SetActive(shown);
}

// Builds the reference that the server compares with the caller's own player. It is empty while
// there is no game manager, current player or network object above that player.
net::ObjectRef WhiteboardManager::ownPlayer() const {
    GameManager* game = gameManager ? gameManager : GameManager::_instace.of(engine());
    GameObject* player = game ? game->_currentPlayer : nullptr;
    const net::NetworkObject* object = player ? player->GetComponentInParent<net::NetworkObject>() : nullptr;
    return object ? net::ObjectRef(*object) : net::ObjectRef();
}

std::string WhiteboardManager::uploadsAddress() const { return uploadsBase(HostRoots::fromSettings()); }

}  // namespace kampus
