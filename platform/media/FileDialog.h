// The process's one file dialog on the desktop: the system's dialog (zenity or kdialog, started
// without a shell) when one is installed, the in-window file browser otherwise. Several components
// share it (the module PDF upload, the batch member add, the quiz pictures): each keeps the id its
// Open call returned and acts only on the completion that carries that id.
//
//   dialogId_ = dialog.OpenFilePanel({"Select Class Material", "", "", {"pdf"}});
//   listen_ = dialog.onComplete.Subscribe([this](const FileDialogResult& r) {
//       if (r.id != dialogId_) return;
//       dialog.onComplete.Unsubscribe(listen_);
//       if (r.selected()) upload(r.paths.front());
//   }, lifetime());
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"

namespace kampus {

using FileDialogId = std::uint64_t;

struct FileDialogRequest {
    std::string title;
    std::string startFolder;  // empty: the user's home folder
    std::string fileName;     // suggested name; empty: none
    std::vector<std::string> extensions;  // without the dot ("pdf"); empty: every file
};

struct FileDialogResult {
    FileDialogId id = 0;
    std::vector<std::string> paths;  // absolute; empty when the user cancelled
    bool selected() const { return !paths.empty(); }
};

// What a dialog asks for: a file to read, or where to write one.
enum class FileDialogPurpose { Open, Save };

// Which dialog is shown, to open or to save. Auto: zenity, else kdialog, else the in-window browser.
enum class FileDialogKind { Auto, Zenity, Kdialog, InWindow };

// The kind a setting names: "auto", "zenity", "kdialog" or "window" (any case); anything else is
// Auto, with a log line.
FileDialogKind fileDialogKindNamed(const std::string& name);

class FileDialog : public EngineService {
public:
    explicit FileDialog(Engine& engine);
    ~FileDialog() override;

    // Opens a dialog for one file and returns its id (never 0). A dialog still open is cancelled
    // first (its owner gets an empty completion), so only one is ever shown.
    FileDialogId OpenFilePanel(const FileDialogRequest& request);
    // Opens a dialog that asks where to save one file: `fileName` is the proposed name and the first
    // extension is added to a chosen name that has none. The completion carries the chosen path (the
    // file need not exist yet); the caller writes it. Shares the one-dialog rule with OpenFilePanel.
    FileDialogId SaveFilePanel(const FileDialogRequest& request);
    bool isOpen() const;

    // Raised on the main thread, during a frame, once per opened dialog.
    Event<const FileDialogResult&> onComplete;

    // Chosen by the client's settings before the first dialog opens.
    void setKind(FileDialogKind kind);

    void pollFrame() override;
    void waitIo(int ms) override;

private:
    FileDialogId open(const FileDialogRequest& request, FileDialogPurpose purpose);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kampus
