// The class room's shared whiteboard: the server keeps which material is shown and at which page;
// every client downloads the material itself and draws the current page on the board and in the
// page panel. Only a lecturer (as the server holds the role) changes material or page.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lms/FilePickUpload.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/net/NetworkBehaviour.h"
#include "platform/net/ObjectRef.h"
#include "platform/net/Rpc.h"
#include "platform/net/SyncVar.h"
#include "platform/pdf/PdfDocument.h"
#include "platform/pdf/PdfPageRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kampus {

class GameManager;
class MateriPanelHelper;
class UploadMateriPanelHelper;

class WhiteboardManager : public net::NetworkBehaviour {
public:
    net::SyncVar<std::int32_t> CurentPage{this};
    net::SyncVar<std::int32_t> MaxPage{this};
    net::SyncVar<std::string> whiteboardName{this};

    GameManager* gameManager = nullptr;
    std::shared_ptr<const pdf::PdfDocument> pdfDocument;
    std::unique_ptr<pdf::PdfPageRenderer> Pdfrenderer;
    // Texture keys: the page shown last, the downloading and the no-material pictures.
    std::string tex;
    std::string downloadingTexture;
    std::string noMateriTexture;
    std::vector<std::string> extensions{"pdf"};
    std::string selectedFilePath;
    GameObject* btnUpload = nullptr;
    GameObject* btnSelect = nullptr;
    ui::Text* txtWaitingUpload = nullptr;
    ui::Text* txtfilepath = nullptr;
    MeshRenderer* papanRenderer = nullptr;
    ui::RawImage* papanPanelImg = nullptr;
    UploadMateriPanelHelper* uploadMateriPanelHelper = nullptr;
    MateriPanelHelper* materiPanelHelper = nullptr;

    // Any client may call; the server checks that the caller is a lecturer and that `player` is the
    // caller's own player object.
    net::ServerRpc<std::string, net::ObjectRef> RpcNewFile{this, &WhiteboardManager::OnNewFile, net::RequireOwnership::No};
    net::ServerRpc<std::int32_t, net::ObjectRef> RpcSetPageMax{this, &WhiteboardManager::OnSetPageMax,
                                                               net::RequireOwnership::No};
    net::ServerRpc<> RpcNext{this, &WhiteboardManager::OnNext, net::RequireOwnership::No};
    net::ServerRpc<> RpcPrev{this, &WhiteboardManager::OnPrev, net::RequireOwnership::No};
    net::ObserversRpc<> RpcUpdatePage{this, &WhiteboardManager::OnUpdatePage};
    net::ObserversRpc<> RpcOnNewMateri{this, &WhiteboardManager::OnNewMateri};

    static constexpr int kPageWidth = 1920, kPageHeight = 1080;
    // Engine seconds: before the first look at the shared state, before a download reads the
    // name, before the first page is drawn, before a turned page is drawn (the synchronised
    // values follow the observers calls within their send interval).
    static constexpr double kStartWait = 10, kDownloadWait = 2, kFirstDisplayWait = 5, kPageWait = 0.5;
    static constexpr const char* kMateriLabel = "Curent Class Learning Material:";

    // Client: the room was joined; shows the room's material (or the no-material picture) later.
    void StartInit();
    void OpenFile();
    void UploadToServer();
    // The connection to the room was made again: the file dialog is no longer listened to.
    void ResetOP();
    bool hasValidDocument() const { return pdfDocument && pdfDocument->isValid(); }
    bool listeningToFileDialog() const { return pick_.listening(); }

protected:
    void Awake() override;
    void OnStartClient() override;

private:
    void OnNewFile(std::string newPath, net::ObjectRef player);
    void OnSetPageMax(std::int32_t maxPage, net::ObjectRef player);
    void OnNext();
    void OnPrev();
    void OnUpdatePage();
    void OnNewMateri();

    Routine StartInitRoutine();
    Routine DownloadRoutine();
    Routine FirstDisplayRoutine();
    Routine PageDisplayRoutine();
    Routine UploadRoutine();
    void showPicture(const std::string& key, bool board, bool panel);
    void renderCurrentPage();
    void setCurrentFileText(const std::string& text);
    void setUploadButtons(bool shown);
    net::ObjectRef ownPlayer() const;
    std::string uploadsAddress() const;

    lms::FilePick pick_;
};

}  // namespace kampus
