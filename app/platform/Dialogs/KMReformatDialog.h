#pragma once
// KMReformatDialog: the Linux window of the reformat walk.

#include <QDialog>

#include <array>
#include <memory>

class KVReformatDialog;
class KVFolioDocument;
class KVSPDocument;
class KVTextDisplay;
class QPushButton;

// Twelve element buttons titled "[" shortcut "]" name (a button past the script's elements is
// disabled; an element's shortcut key presses its button), Back, Next, Delete and Close, over
// the walk of the script window's display. Application-modal. Main thread only.
class KMReformatDialog : public QDialog {
public:
    // Over the script window's display (not owned; it outlives the window); the walk starts at the
    // paragraph of the selection's start.
    explicit KMReformatDialog(KVTextDisplay& display, QWidget* parent = nullptr);
    ~KMReformatDialog() override;

    // The Format menu's Reformat...: runs the window over the document's script window; nothing
    // when the document shows no script text.
    static void DoReformatDialog(KVFolioDocument& document, QWidget* parent);

    KVReformatDialog& GetDialog() const { return *mDialog; }
    QPushButton& GetElementButton(int index) const {
        return *mElementButtons[static_cast<std::size_t>(index)];
    }
    QPushButton& GetNextButton() const { return *mNext; }
    QPushButton& GetBackButton() const { return *mBack; }
    QPushButton& GetDeleteButton() const { return *mDelete; }
    QPushButton& GetCloseButton() const { return *mClose; }

private:
    std::unique_ptr<KVReformatDialog> mDialog;
    std::array<QPushButton*, 12> mElementButtons{};
    QPushButton* mBack = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mDelete = nullptr;
    QPushButton* mClose = nullptr;
};
