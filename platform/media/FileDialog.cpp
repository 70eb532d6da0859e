/*
 * Runs one file dialog at a time, as a system process or as the in-window browser, and reports
 * each result through onComplete. open() picks the kind and starts it; either kind ends in
 * Impl::complete, which queues the result, and pollFrame raises the queue. So a caller has the id
 * in hand before its completion arrives. A system dialog that cannot run falls back to the
 * in-window browser under the same id.
 */
#include "platform/media/FileDialog.h"

#include <cctype>

#include "platform/log/Log.h"
#include "platform/media/FileBrowserPanel.h"
#include "platform/media/FolderListing.h"
#include "platform/media/SystemFileDialog.h"

namespace kampus {

// Matches without regard to case; an empty name means automatic without a warning, while an
// unknown one is logged first.
FileDialogKind fileDialogKindNamed(const std::string& name) {
    std::string lower = name;
    for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (lower == "auto" || lower.empty()) return FileDialogKind::Auto;
    if (lower == "zenity") return FileDialogKind::Zenity;
    if (lower == "kdialog") return FileDialogKind::Kdialog;
    if (lower == "window") return FileDialogKind::InWindow;
    Log::Warn("Unknown file dialog \"" + name + "\" (auto, zenity, kdialog or window): choosing automatically");
    return FileDialogKind::Auto;
}

struct FileDialog::Impl {
    explicit Impl(Engine& engine) : engine(engine) {}

    Engine& engine;
    FileDialogKind kind = FileDialogKind::Auto;
    FileDialogId lastId = 0;
    FileDialogId openId = 0;  // 0: none open
    FileDialogRequest request;  // of the dialog open
    FileDialogPurpose purpose = FileDialogPurpose::Open;
    std::unique_ptr<SystemFileDialog> process;
    FileBrowserPanel* panel = nullptr;
    // `panel` is a bare pointer whose object can be destroyed elsewhere; this tells whether it may
    // still be used.
    std::weak_ptr<void> panelAlive;
    std::vector<FileDialogResult> finished;  // raised by the next pollFrame

    // Looked up again for each dialog. A kind set explicitly is returned without a search, so a
    // missing program shows only when it is started.
    FileDialogKind resolve() const {
        if (kind != FileDialogKind::Auto) return kind;
        if (!findOnPath("zenity").empty()) return FileDialogKind::Zenity;
        if (!findOnPath("kdialog").empty()) return FileDialogKind::Kdialog;
        return FileDialogKind::InWindow;
    }

    void openBrowser() {
        // The callback keeps its own id, so an answer from a browser that no longer belongs to the
        // open dialog is dropped by complete().
        const FileDialogId id = openId;
        panel = &FileBrowserPanel::Open(engine, request, [this, id](const std::string& path) { complete(id, path); },
                                        purpose);
        panelAlive = panel->lifetime();
    }

    // `path` is taken by value because it may be a string inside the panel, which is destroyed
    // below before the path is used. An empty path gives a result without paths, which is how
    // cancelling is reported.
    void complete(FileDialogId id, std::string path) {
        if (id != openId) return;
        openId = 0;
        process.reset();
        if (auto alive = panelAlive.lock()) panel->gameObject().Destroy();
        panel = nullptr;
        panelAlive.reset();
        FileDialogResult result{id, {}};
        if (!path.empty())
            result.paths.push_back(purpose == FileDialogPurpose::Save ? withDefaultExtension(path, request.extensions)
                                                                      : std::move(path));
        finished.push_back(std::move(result));
    }
};

FileDialog::FileDialog(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

// A system dialog still open is killed and reaped with its process object.
FileDialog::~FileDialog() = default;

void FileDialog::setKind(FileDialogKind kind) { impl_->kind = kind; }

bool FileDialog::isOpen() const { return impl_->openId != 0; }

FileDialogId FileDialog::OpenFilePanel(const FileDialogRequest& request) {
    return open(request, FileDialogPurpose::Open);
}

FileDialogId FileDialog::SaveFilePanel(const FileDialogRequest& request) {
    return open(request, FileDialogPurpose::Save);
}

FileDialogId FileDialog::open(const FileDialogRequest& request, FileDialogPurpose purpose) {
    Impl& d = *impl_;
    // A new request cancels the one still open; its empty result is queued and raised by the next
    // pollFrame.
    if (d.openId) d.complete(d.openId, "");
    // Counted up before use, so the first id is 1 and 0 stays free to mean that none is open.
    const FileDialogId id = ++d.lastId;
    d.openId = id;
    d.request = request;
    d.purpose = purpose;
    const FileDialogKind kind = d.resolve();
    if (kind == FileDialogKind::Zenity) d.process = SystemFileDialog::Start(zenityArguments(request, purpose));
    else if (kind == FileDialogKind::Kdialog) d.process = SystemFileDialog::Start(kdialogArguments(request, purpose));
    // complete() has cleared any earlier process, so a process here is the one just started. None
    // means that the browser was wanted or that the start failed.
    if (d.process) return id;
    if (kind != FileDialogKind::InWindow) Log::Warn("Showing the in-window file browser instead");
    d.openBrowser();
    return id;
}

void FileDialog::pollFrame() {
    Impl& d = *impl_;
    if (d.process && d.process->poll()) {
        if (d.process->failed()) {
            // The user never saw a dialog to answer: the same request goes to the in-window browser.
            Log::Warn("Showing the in-window file browser instead");
            // Removed before the browser opens, or the next frame would poll the failed process
            // again.
            d.process.reset();
            d.openBrowser();
        } else {
            d.complete(d.openId, d.process->chosenPath());
        }
    }
    // The browser went with its scene: its owner hears that nothing was chosen.
    if (d.panel && d.panelAlive.expired()) d.complete(d.openId, "");
    std::vector<FileDialogResult> results;
    // Emptied before the listeners run: one that opens another dialog may add to `finished`, and
    // that result then waits for the next frame instead of changing the list being walked.
    results.swap(d.finished);
    // A listener that throws is logged; the other completions still arrive.
    for (const auto& result : results) d.engine.runGuarded([&] { onComplete.Invoke(result); });
}

void FileDialog::waitIo(int ms) {
    // Only a system dialog has outside input to wait for; the in-window browser moves on with the
    // engine's frames.
    if (impl_->process) impl_->process->waitIo(ms);
}

}  // namespace kampus
