/*
 * Shows one folder at a time in a modal card and reports one chosen path, or an empty one, to the
 * finish callback. Clicks, keys and the text fields lead either to ShowFolder, which replaces the
 * listing and its rows, or to finish. Rows and listing entries share their indexes, so they are
 * replaced together. nameField_ exists only when saving, and its presence routes a choice through
 * SaveTypedName, which asks before an existing file is taken.
 */
#include "platform/media/FileBrowserPanel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/engine/Input.h"

namespace kampus {
namespace fs = std::filesystem;
namespace {

constexpr float kCardW = 760, kCardH = 560, kRowH = 36;
constexpr float kListH = 330, kNameRowH = 56;  // the list, and what saving takes of it for the name
constexpr double kDoubleClickSeconds = 0.5;
// Rows beyond this are left out (a folder of thousands is searched by typing its path).
constexpr std::size_t kMaxRows = 1000;
constexpr ui::Color kCard = ui::Color::rgb(0x1d2636, 0.98f);
constexpr ui::Color kRow = ui::Color::rgb(0x273246);
constexpr ui::Color kRowHighlighted = ui::Color::rgb(0x2f6fb3);
constexpr ui::Color kQuiet = ui::Color::rgb(0x4a5568);
constexpr ui::Color kAccent = ui::Color::rgb(0x2f8f5b);
constexpr ui::Color kNote = ui::Color::rgb(0xf2c14e);

// The platform sits below the scenes' screen builders, so the few it needs are here; the colours
// match the scenes' shared style.
template <class W>
W& make(GameObject& parent, const std::string& name, ui::RectBox rect) {
    auto& w = parent.AddChild(name).AddComponent<W>();
    w.rect = rect;
    return w;
}

ui::Button& makeButton(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& label,
                       ui::Color color) {
    auto& b = make<ui::Button>(parent, name, rect);
    b.label = label;
    b.color = color;
    return b;
}

ui::Text& makeText(GameObject& parent, const std::string& name, ui::RectBox rect, const std::string& text,
                   float fontSize, ui::Color color = ui::Color::rgb(0xffffff)) {
    auto& t = make<ui::Text>(parent, name, rect);
    t.text = text;
    t.fontSize = fontSize;
    t.color = color;
    // File names are shown as they are: a name with "<b>" in it is not markup.
    t.richText = false;
    return t;
}

// Only a lone "~" or a leading "~/" is expanded: "~/x" becomes the home folder followed by "/x",
// while "~x" stays as typed.
std::string expandHome(const std::string& typed) {
    if (typed == "~") return homeFolder();
    if (typed.starts_with("~/")) return homeFolder() + typed.substr(1);
    return typed;
}

}  // namespace

FileBrowserPanel& FileBrowserPanel::Open(Engine& engine, const FileDialogRequest& request, Finish finish,
                                         FileDialogPurpose purpose) {
    auto& root = engine.CreateObject("FileBrowser");
    auto& canvas = root.AddComponent<ui::Canvas>();
    canvas.rect = {0, 0, 0, 0, ui::Anchor::Stretch};
    canvas.sortOrder = kSortOrder;
    auto& panel = root.AddComponent<FileBrowserPanel>();
    // The filter and the purpose must be set before build(), which reads both for the texts and
    // the name row. ShowFolder comes after it, because it writes to widgets that build() creates.
    panel.extensions_ = request.extensions;
    panel.purpose_ = purpose;
    panel.finish_ = std::move(finish);
    panel.build(request.title);
    std::error_code ec;
    const bool startExists = !request.startFolder.empty() && fs::is_directory(request.startFolder, ec);
    panel.ShowFolder(startExists ? request.startFolder : homeFolder());
    // Only the last path component is proposed: "a/b.txt" gives "b.txt", so a file name in the
    // request cannot lead out of the start folder.
    const std::string proposed = fs::path(request.fileName).filename().string();
    if (panel.nameField_) {
        panel.nameField_->text = proposed;
        panel.nameField_->focused = true;  // typing a name is the usual way to save
    } else if (!proposed.empty()) {
        // No row is highlighted yet, so pressing "Pilih" right away submits this prefilled path.
        panel.pathField_->text = (fs::path(panel.listing_.folder) / proposed).string();
    }
    return panel;
}

void FileBrowserPanel::build(const std::string& title) {
    GameObject& root = gameObject();
    // Covers the window: nothing behind the browser takes the pointer while it is open.
    auto& dim = make<ui::Panel>(root, "Dim", {0, 0, 0, 0, ui::Anchor::Stretch});
    dim.color = ui::Color::rgb(0x05080f, 0.55f);
    dim.modal = true;
    auto& card = make<ui::Panel>(dim.gameObject(), "Card", {0, 0, kCardW, kCardH, ui::Anchor::Center});
    card.color = kCard;
    GameObject& c = card.gameObject();

    const bool saving = purpose_ == FileDialogPurpose::Save;
    makeText(c, "Title", {24, 16, kCardW - 48, 34}, !title.empty() ? title : saving ? "Simpan File" : "Pilih File", 24);
    up_ = &makeButton(c, "UpButton", {24, 62, 56, 40}, "..", kQuiet);
    home_ = &makeButton(c, "HomeButton", {88, 62, 90, 40}, "Home", kQuiet);
    pathField_ = &make<ui::InputField>(c, "PathField", {186, 62, kCardW - 210, 40});
    pathField_->placeholder = saving ? "Ketik lokasi folder, lalu Enter" : "Ketik lokasi folder atau file, lalu Enter";
    message_ = &makeText(c, "Message", {24, 110, kCardW - 48, 26}, "", 16, kNote);

    // Saving shortens the list from 330 to 274, so it ends at y = 414 and leaves room for the name
    // row above the filter text.
    auto& list = make<ui::Panel>(c, "List", {24, 140, kCardW - 48, saving ? kListH - kNameRowH : kListH});
    list.color = ui::Color::rgb(0x0f1522, 0.8f);
    scroll_ = &list.gameObject().AddChild("Scroll").AddComponent<ui::ScrollRect>();
    scroll_->rect = {4, 4, 0, 0, ui::Anchor::Stretch};
    scroll_->spacing = 4;
    scroll_->content = &scroll_->gameObject().AddChild("Content");

    makeText(c, "Filter", {24, 494, 420, 30}, filterText(), 16, ui::Color::rgb(0xb8c2d6));
    cancel_ = &makeButton(c, "CancelButton", {kCardW - 304, 484, 132, 50}, "Batal", kQuiet);
    choose_ = &makeButton(c, "ChooseButton", {kCardW - 156, 484, 132, 50}, saving ? "Simpan" : "Pilih", kAccent);
    // From here on a non-null nameField_ is what the other methods test to know that the panel is
    // saving.
    if (saving) buildNameRow(c);

    // The handlers hold a bare `this`, so each subscription is tied to the panel's lifetime.
    up_->onClick.Subscribe([this] { GoUp(); }, lifetime());
    home_->onClick.Subscribe([this] { GoHome(); }, lifetime());
    cancel_->onClick.Subscribe([this] { Cancel(); }, lifetime());
    choose_->onClick.Subscribe([this] { Choose(); }, lifetime());
    pathField_->onSubmit.Subscribe([this](const std::string&) { SubmitTypedPath(); }, lifetime());
    // Typing a path is choosing it: "Pilih" then takes the typed path, not a row picked before.
    pathField_->onValueChanged.Subscribe([this](const std::string&) { highlight(-1); }, lifetime());
}

void FileBrowserPanel::buildNameRow(GameObject& c) {
    // 140 + 330 - 56 + 12 = 426: 12 below the shortened list, and the 40 high field ends at 466,
    // inside the space the full list would take.
    const float y = 140 + kListH - kNameRowH + 12;
    makeText(c, "NameLabel", {24, y + 8, 110, 30}, "Nama file:", 18);
    nameField_ = &make<ui::InputField>(c, "NameField", {136, y, kCardW - 160, 40});
    nameField_->placeholder = "Ketik nama file";
    nameField_->onSubmit.Subscribe([this](const std::string&) { SaveTypedName(); }, lifetime());
    // A changed name is a new question: an earlier "replace?" no longer holds.
    nameField_->onValueChanged.Subscribe([this](const std::string&) { forgetReplace(); }, lifetime());
}

void FileBrowserPanel::forgetReplace() {
    // Without a pending question nothing is touched, so a message about something else stays
    // visible while the name is edited.
    if (replacing_.empty()) return;
    replacing_.clear();
    choose_->label = "Simpan";
    message_->text = "";
}

std::string FileBrowserPanel::filterText() const {
    if (extensions_.empty()) return "Jenis file: semua";
    std::string text = "Jenis file:";
    for (const auto& extension : extensions_) text += " *." + extension;
    return text;
}

// `folder` may refer to a string inside listing_ (the row handlers pass entry.path), so it must
// not be read once listing_ has been replaced. A folder that cannot be listed leaves the current
// listing, rows and path text as they were and only changes the message.
void FileBrowserPanel::ShowFolder(const std::string& folder) {
    forgetReplace();
    FolderListing next = listFolder(folder, extensions_);
    if (!next.error.empty()) {
        // Stay where the user was, so that the list still offers a way on.
        message_->text = "Folder tidak dapat dibuka: " + next.folder + " (" + next.error + ")";
        // Only the first folder after opening gets here: with nothing to stay on, the failed
        // listing is adopted so that the path field and GoUp have a folder to start from.
        if (listing_.folder.empty()) {
            listing_ = std::move(next);
            pathField_->text = listing_.folder;
            rebuildRows();
        }
        return;
    }
    listing_ = std::move(next);
    pathField_->text = listing_.folder;
    message_->text = listing_.entries.empty() ? "Tidak ada folder atau file yang cocok di sini." : "";
    if (listing_.entries.size() > kMaxRows) {
        message_->text = "Menampilkan " + std::to_string(kMaxRows) + " dari " + std::to_string(listing_.entries.size()) +
                         " isi folder; ketik nama file di kolom lokasi untuk yang lain.";
        // The entries are cut, not just the rows, so that an index is valid for both or for
        // neither.
        listing_.entries.resize(kMaxRows);
    }
    rebuildRows();
}

// Makes one button per listing entry, in the same order. The old row pointers are dropped along
// with their objects, and the highlight and click time are reset because an index from the former
// folder would now name a different entry.
void FileBrowserPanel::rebuildRows() {
    for (auto* row : rows_) row->gameObject().Destroy();
    rows_.clear();
    highlighted_ = -1;
    lastClickTime_ = -1;
    GameObject& content = *scroll_->content;
    for (std::size_t i = 0; i < listing_.entries.size(); ++i) {
        const FolderEntry& entry = listing_.entries[i];
        auto& row = makeButton(content, "Entry", {0, 0, 0, kRowH, ui::Anchor::Stretch}, "", kRow);
        makeText(row.gameObject(), "Name", {14, 6, kCardW - 110, kRowH - 8}, entry.folder ? entry.name + "/" : entry.name,
                 18, entry.folder ? ui::Color::rgb(0xf2d98c) : ui::Color::rgb(0xffffff))
            .wrap = false;
        // Captures the index rather than the entry, since the reference would dangle once listing_
        // is replaced; ClickEntry checks the range again.
        row.onClick.Subscribe([this, i] { ClickEntry(i); }, lifetime());
        rows_.push_back(&row);
    }
    scroll_->scroll = 0;
}

// Moves the highlight to `index`; -1 only clears it and leaves the scroll position alone.
void FileBrowserPanel::highlight(int index) {
    if (highlighted_ >= 0 && highlighted_ < int(rows_.size())) rows_[highlighted_]->color = kRow;
    highlighted_ = index;
    if (index < 0 || index >= int(rows_.size())) return;
    rows_[index]->color = kRowHighlighted;
    // Keeps the highlighted row in view as the keys move it.
    scroll_->scroll = rows_.size() > 1 ? float(index) / float(rows_.size() - 1) : 0.f;
}

void FileBrowserPanel::GoUp() {
    const fs::path here(listing_.folder);
    // The root is its own parent, so going up from "/" does nothing.
    if (here.has_parent_path() && here.parent_path() != here) ShowFolder(here.parent_path().string());
}

void FileBrowserPanel::GoHome() { ShowFolder(homeFolder()); }

// Enters a folder on one click but needs two on a file. The times come from the unscaled clock, so
// pausing or slowing the game's time does not change the double click.
void FileBrowserPanel::ClickEntry(std::size_t index) {
    if (index >= listing_.entries.size()) return;
    const double now = engine().time().unscaledTime;
    // The second half of a double click on a folder lands on whatever row took its place.
    if (enteredByClickAt_ >= 0 && now - enteredByClickAt_ <= kDoubleClickSeconds) return;
    const FolderEntry& entry = listing_.entries[index];
    if (entry.folder) {
        const std::string before = listing_.folder;
        ShowFolder(entry.path);
        // Stamped only when the folder really changed; after a failed attempt the rows are the
        // same, so the next click must count. A folder entered at 10.0 s ignores clicks up to and
        // including 10.5 s.
        if (listing_.folder != before) enteredByClickAt_ = now;
        return;
    }
    // Both the row and the time must match: two quick clicks on different files only move the
    // selection, and the -1 left by the arrow keys or a rebuild counts as no earlier click.
    const bool secondClick =
        highlighted_ == int(index) && lastClickTime_ >= 0 && now - lastClickTime_ <= kDoubleClickSeconds;
    highlight(int(index));
    lastClickTime_ = now;
    // On the second click chooseFile fills in the name itself.
    if (nameField_ && !secondClick) nameField_->SetTextFromUser(entry.name);
    if (secondClick) chooseFile(entry);
}

// `entry` lives in listing_, which ShowFolder may replace, so nothing may use it after that call.
void FileBrowserPanel::ActivateHighlighted() {
    if (highlighted_ < 0 || highlighted_ >= int(listing_.entries.size())) return;
    const FolderEntry& entry = listing_.entries[highlighted_];
    if (entry.folder) ShowFolder(entry.path);
    else chooseFile(entry);
}

void FileBrowserPanel::MoveHighlight(int rows) {
    if (rows_.empty()) return;
    // With no highlight the start lies just outside the list: Down goes from -1 to row 0, and Up
    // in a list of 10 goes from 10 to row 9. The clamp below stops at both ends instead of
    // wrapping around.
    const int from = highlighted_ < 0 ? (rows > 0 ? -1 : int(rows_.size())) : highlighted_;
    highlight(std::clamp(from + rows, 0, int(rows_.size()) - 1));
    // A click right after a key move is then a first click, even on the row the keys reached.
    lastClickTime_ = -1;
}

// Resolves the text against the folder shown, so "sub" in "/a" means "/a/sub". Lookup errors go to
// `ec` instead of throwing, and a path that cannot be examined falls through to one of the not
// found messages.
void FileBrowserPanel::SubmitTypedPath() {
    const std::string typed = expandHome(pathField_->text);
    if (typed.empty()) return;
    const fs::path target = fs::path(listing_.folder) / typed;  // an absolute path replaces the folder
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status)) {
        ShowFolder(target.string());
        // Back to the list, so the arrow keys move through it.
        pathField_->focused = false;
    } else if (nameField_) {
        // Saving names its file in the name field; the path field only walks the folders.
        message_->text = "Folder tidak ditemukan: " + target.lexically_normal().string();
    } else if (fs::is_regular_file(status)) {
        // The filter applies to typed names as well, so typing cannot choose a file whose kind the
        // list leaves out.
        if (matchesExtensions(target.filename().string(), extensions_))
            finish(fs::absolute(target, ec).lexically_normal().string());
        else message_->text = "Bukan file yang dapat dipilih di sini. " + filterText();
    } else {
        message_->text = "Tidak ditemukan: " + target.lexically_normal().string();
    }
}

// Opening ends at once with the row's path; saving takes the same route as a typed name, so the
// question about replacing is asked here too.
void FileBrowserPanel::chooseFile(const FolderEntry& entry) {
    if (!nameField_) return finish(entry.path);
    nameField_->SetTextFromUser(entry.name);
    SaveTypedName();
}

// Saving takes two passes when the file exists: the first stores the target in replacing_ and
// asks, and the second finishes if the target is still the same. Every other outcome either enters
// a folder or leaves a message with the panel open.
void FileBrowserPanel::SaveTypedName() {
    std::string typed = nameField_ ? nameField_->text : "";
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.back()))) typed.pop_back();
    while (!typed.empty() && std::isspace(static_cast<unsigned char>(typed.front()))) typed.erase(0, 1);
    if (typed.empty()) {
        message_->text = "Ketik nama file untuk disimpan.";
        return;
    }
    std::error_code ec;
    const fs::path typedPath = (fs::path(listing_.folder) / expandHome(typed)).lexically_normal();
    // Tested before an extension is considered, so typing the name of a folder enters it.
    if (fs::is_directory(typedPath, ec)) {
        nameField_->text = "";
        return ShowFolder(typedPath.string());
    }
    // The checks below use the path after this step, so the question about replacing names the
    // very file that is handed to finish.
    const fs::path target = withDefaultExtension(typedPath.string(), extensions_);
    if (!fs::is_directory(target.parent_path(), ec)) {
        message_->text = "Folder tidak ditemukan: " + target.parent_path().string();
        return;
    }
    const fs::file_status status = fs::status(target, ec);
    if (fs::is_directory(status)) {
        message_->text = "Sudah ada folder bernama " + target.filename().string() + ".";
        return;
    }
    // Compares the whole path, so agreeing to replace one file never covers another name or the
    // same name in another folder.
    if (fs::exists(status) && replacing_ != target.string()) {
        replacing_ = target.string();
        choose_->label = "Ganti";
        message_->text = "File " + target.filename().string() + " sudah ada. Tekan \"Ganti\" untuk menggantinya.";
        return;
    }
    finish(target.string());
}

// The first source that applies wins: the name field when saving, then the highlighted row, then a
// path in the field that differs from the folder shown.
void FileBrowserPanel::Choose() {
    if (nameField_) return SaveTypedName();
    if (highlighted_ >= 0) return ActivateHighlighted();
    // A path typed without Enter counts as well.
    if (!pathField_->text.empty() && pathField_->text != listing_.folder) return SubmitTypedPath();
    message_->text = "Pilih sebuah file dari daftar.";
}

void FileBrowserPanel::Cancel() { finish(""); }

void FileBrowserPanel::finish(const std::string& path) {
    if (finished_) return;
    // Set before the callback, so that a second cancel or choice arriving from within it is
    // ignored.
    finished_ = true;
    // The owner usually destroys the panel here; nothing of it is used afterwards.
    if (finish_) finish_(path);
}

void FileBrowserPanel::Update() {
    if (finished_) return;
    const Input& input = engine().input();
    // Escape comes before the focus test, so it cancels even while a field is being typed in. The
    // other keys are left to a focused field, where Backspace has to delete a character rather
    // than go up.
    if (input.GetKeyDown(Key::Escape)) return Cancel();
    // While the path field has the keyboard the keys edit the path; Enter there submits it.
    if (pathField_->focused || (nameField_ && nameField_->focused) || input.textFocus()) return;
    if (input.GetKeyDown(Key::DownArrow)) MoveHighlight(1);
    else if (input.GetKeyDown(Key::UpArrow)) MoveHighlight(-1);
    else if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::KeypadEnter)) ActivateHighlighted();
    else if (input.GetKeyDown(Key::Backspace)) GoUp();
}

}  // namespace kampus
