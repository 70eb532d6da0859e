// The file browser drawn inside the window, for desktops without a system file dialog: a modal
// panel listing one folder at a time. A click on a folder enters it, a click on a file selects
// it, and a double click or "Pilih" chooses it; "Batal" or Escape cancels. A path typed into the
// path field and confirmed with Enter opens that folder or chooses that file. Without the path
// field's focus, Up and Down move through the list, Enter opens or chooses, Backspace goes up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/media/FileDialog.h"
#include "platform/media/FolderListing.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace kampus {

class FileBrowserPanel : public Component {
public:
    // Called once, with the chosen absolute path or an empty one when the user cancelled.
    using Finish = std::function<void(const std::string& chosenPath)>;

    // Builds the panel on a new root object of `engine` (destroying that object closes it).
    static FileBrowserPanel& Open(Engine& engine, const FileDialogRequest& request, Finish finish,
                                  FileDialogPurpose purpose = FileDialogPurpose::Open);

    void ShowFolder(const std::string& folder);
    void GoUp();
    void GoHome();
    // What a click on the row does: a folder is entered, a file is selected; a second click on the
    // same file within a moment chooses it, and one just after entering a folder is ignored.
    void ClickEntry(std::size_t index);
    // The highlighted row: a folder is entered, a file chosen.
    void ActivateHighlighted();
    void MoveHighlight(int rows);
    // Enter in the path field: a folder is opened, a file that passes the filter chosen.
    void SubmitTypedPath();
    void Choose();
    void Cancel();
    // Saving: chooses the typed file name in the folder shown (a folder's name enters it).
    void SaveTypedName();

    const FolderListing& listing() const { return listing_; }
    int highlighted() const { return highlighted_; }  // -1: none
    const std::string& message() const { return message_->text; }
    ui::InputField& pathField() { return *pathField_; }
    ui::InputField* nameField() { return nameField_; }  // only when saving
    ui::Button& entryButton(std::size_t index) { return *rows_.at(index); }
    ui::Button& chooseButton() { return *choose_; }
    ui::Button& cancelButton() { return *cancel_; }
    ui::Button& upButton() { return *up_; }
    ui::Button& homeButton() { return *home_; }

    // The sort order of the panel's canvas: above the screens that open it, below the loading
    // indicator and the notifications that follow a choice.
    static constexpr int kSortOrder = 90;

protected:
    void Update() override;

private:
    void build(const std::string& title);
    void buildNameRow(GameObject& card);
    void forgetReplace();
    void rebuildRows();
    void highlight(int index);
    void finish(const std::string& path);
    // A file row taken: chosen when opening, its name saved over (after asking) when saving.
    void chooseFile(const FolderEntry& entry);
    std::string filterText() const;

    std::vector<std::string> extensions_;
    FileDialogPurpose purpose_ = FileDialogPurpose::Open;
    std::string replacing_;  // the existing file a second press of "Ganti" replaces
    Finish finish_;
    bool finished_ = false;
    FolderListing listing_;
    int highlighted_ = -1;
    double lastClickTime_ = -1;
    double enteredByClickAt_ = -1;
    ui::Text* message_ = nullptr;
    ui::InputField* pathField_ = nullptr;
    ui::InputField* nameField_ = nullptr;
    ui::ScrollRect* scroll_ = nullptr;
    ui::Button* choose_ = nullptr;
    ui::Button* cancel_ = nullptr;
    ui::Button* up_ = nullptr;
    ui::Button* home_ = nullptr;
    std::vector<ui::Button*> rows_;
};

}  // namespace kampus
