#pragma once
// KMScriptPaneDialogs: the windows of the script pane's bookmarks dialog and MORE and CONTINUED
// dialog.

#include <QDialog>

#include <memory>

#include "dialogs/Bookmarks/KVEditBookmarksDialog.h"
#include "dialogs/MoreContinued/KVMoreContinuedDialog.h"

#include <functional>

class KVFontDesc;
class KVScript;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The bookmarks window over a dialog's list: one row per bookmark; the name field renames the
// selected row at every change; Go To selects the bookmark's paragraph (the window stays open);
// Delete removes the row; OK writes the list back, Cancel leaves the text's bookmarks as they
// were. Go To, Delete and the name field are enabled only while a row is selected; with no
// bookmarks everything but OK and Cancel is disabled. Main thread only.
class KMEditBookmarksWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Bookmarks";

    // The dialog is not owned and outlives the window.
    explicit KMEditBookmarksWindow(KVEditBookmarksDialog& dialog, QWidget* parent = nullptr);

    QListWidget& GetTable() const { return *mTable; }
    QLineEdit& GetTitleField() const { return *mTitleField; }
    QPushButton& GetGotoButton() const { return *mGoto; }
    QPushButton& GetDeleteButton() const { return *mDelete; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCancelButton() const { return *mCancel; }

    void GotoBookmark();
    void DeleteBookmark();
    void accept() override;

private:
    void Reload(int selected);
    void SelectionChanged();
    void TitleChanged(const QString& title);

    KVEditBookmarksDialog& mDialog;
    QListWidget* mTable;
    QLineEdit* mTitleField;
    QPushButton* mGoto;
    QPushButton* mDelete;
    QPushButton* mOK;
    QPushButton* mCancel;
    bool mReloading = false;
};

// The MORE and CONTINUED window over a dialog's working copy: the switches and marker texts of
// dialogue and scene breaks, automatic character continueds, numbered scene continueds and the
// description of the markers' font. OK reads the controls into the copy and applies it; Cancel
// drops it. Main thread only.
class KMMoreContinuedWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Mores and Continueds";

    explicit KMMoreContinuedWindow(KVMoreContinuedDialog& dialog, QWidget* parent = nullptr);

    // The switch and marker text of a break (KVMoreContinued::kDialogueBottom ... kSceneTop).
    QCheckBox& GetBreakCheck(int which) const { return *mBreakChecks[which]; }
    QLineEdit& GetMarkerField(int which) const { return *mMarkerFields[which]; }
    QCheckBox& GetAutomaticContinuedsCheck() const { return *mAutomatic; }
    QCheckBox& GetContinuedNumberCheck() const { return *mNumbered; }
    QLabel& GetFontLabel() const { return *mFontLabel; }

    QPushButton& GetFontButton() const { return *mFontButton; }

    // "Courier Korvel, 12" and the names of the set style bits, separated by ", ".
    static QString FontDescription(const KVFontSpec& font);

    // Runs the font dialog over the markers' font of the script's document (edited in place);
    // true when the user confirmed. The program's assembly installs the font dialog's.
    using FontChooser = std::function<bool(KVScript& script, KVFontDesc& font, QWidget* parent)>;
    static void SetFontChooser(FontChooser chooser);
    // Font...: the chooser over the copy's font; a confirmed font becomes the copy's.
    void ChooseFont();

    void accept() override;

private:
    KVMoreContinuedDialog& mDialog;
    QCheckBox* mBreakChecks[4] = {};
    QLineEdit* mMarkerFields[4] = {};
    QCheckBox* mAutomatic;
    QCheckBox* mNumbered;
    QLabel* mFontLabel;
    QPushButton* mFontButton;
};

// The dialogs whose DoModal runs the windows above, modal over the active window.
class KMEditBookmarksDialog : public KVEditBookmarksDialog {
public:
    using KVEditBookmarksDialog::KVEditBookmarksDialog;
    void DoModal() override;
};

class KMMoreContinuedDialog : public KVMoreContinuedDialog {
public:
    using KVMoreContinuedDialog::KVMoreContinuedDialog;
    void DoModal() override;
};

class KMEditBookmarksDialogFactory : public KVEditBookmarksDialogFactory {
public:
    std::unique_ptr<KVEditBookmarksDialog> CreateDialog(KVTextDisplay* display) override;
};

class KMMoreContinuedDialogFactory : public KVMoreContinuedDialogFactory {
public:
    std::unique_ptr<KVMoreContinuedDialog> CreateDialog(KVScript& script) override;
};

namespace KMScriptPaneDialogs {
// Makes the two factories above the ones the script pane's commands use.
void Install();
}  // namespace KMScriptPaneDialogs
