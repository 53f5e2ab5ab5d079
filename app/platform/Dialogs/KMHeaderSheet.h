#pragma once
// KMHeaderSheet: the Linux header and footer dialog of a document window.

#include <QDialog>

#include <cstdint>
#include <memory>
#include <vector>

#include "app/platform/Commands/KMCommandValidator.h"
#include "platform/UI/KMDialogControls.h"

class KVFolioDocument;
class KVHeaderDialog;
class KVMultiPageText;
class KMFolioTextEditView;
class KMHeaderFooterViewController;
struct KMCommandSender;
class QMenuBar;

// The tabs "Header", "Footer" and "Options": each text tab edits the dialog's copy with the field
// buttons (Page, Date, Scene, Label, Active Revision, Collated Revisions, File Name) under it;
// the options tab holds the four switches and the start page. Its menus (Edit: Undo, Redo and the
// edit commands; View: the ruler and zoom items) are validated by the text that has the keyboard
// (KMHeaderFooterViewController) and otherwise by the window, which answers Undo and Redo by its
// own history and blocks every other command while it is up: Ctrl+Z and Ctrl+Shift+Z undo and
// redo inside the dialog only. OK applies everything to the document, Cancel drops it.
// Window-modal over the document window. Opened from the title page window it offers only the
// fields a title page has (Page, Date, File Name, in one row) and no start page. Main thread only.
class KMHeaderSheet : public QDialog, public KMCommandValidator {
public:
    enum class Origin { kDocument, kTitlePage };
    // Fields of a title page's header and footer: Page, Date and File Name.
    static bool IsTitlePageField(int type);

    // Over the document's paged text (not owned; it outlives the window).
    KMHeaderSheet(KVMultiPageText& text, KVFolioDocument* document, QWidget* parent = nullptr,
                  Origin origin = Origin::kDocument);
    ~KMHeaderSheet() override;

    // The Format menu's Header and Footer...: runs the window modally over the document's text.
    static void DoHeaderDialog(KVFolioDocument& document, QWidget* parent);

    KVHeaderDialog& GetDialog() const { return *mDialog; }
    // OK's work: the start page read, the copies applied, the window closed.
    void Confirm();
    void Undo();
    void Redo();

    // Undo and Redo by the window's history; every other command is disabled here.
    void UpdateCommand(KVCommandUIObject& command) override;
    // A menu item chosen: Undo and Redo, else the edit command of the current text tab.
    void PerformCommand(const KMCommandSender& sender);
    QMenuBar& GetMenuBar() const { return *mMenuBar; }
    KMHeaderFooterViewController& GetTextTab(int tab) const { return *mTextTabs[tab]; }

    QTabWidget& GetTabs() const { return *mTabs; }
    KMFolioTextEditView& GetHeaderView() const { return *mHeaderView; }
    KMFolioTextEditView& GetFooterView() const { return *mFooterView; }
    // The field buttons of the header's tab (index 0) or the footer's (1), in field order.
    QPushButton& GetFieldButton(int tab, int field) const;
    QCheckBox& GetShowHeaderBox() const { return *mShowHeader; }
    QCheckBox& GetHeaderFirstPageBox() const { return *mHeaderFirstPage; }
    QCheckBox& GetShowFooterBox() const { return *mShowFooter; }
    QCheckBox& GetFooterFirstPageBox() const { return *mFooterFirstPage; }
    QLineEdit& GetStartPageField() const { return *mStartPage; }
    Origin GetOrigin() const { return mOrigin; }

private:
    QWidget* MakeTextTab(KMFolioTextEditView*& view, int tab);
    QWidget* MakeOptionsTab();
    void AddMenus();
    void TabChanged(int index);

    Origin mOrigin;
    std::unique_ptr<KVHeaderDialog> mDialog;
    QTabWidget* mTabs = nullptr;
    KMFolioTextEditView* mHeaderView = nullptr;
    KMFolioTextEditView* mFooterView = nullptr;
    KMHeaderFooterViewController* mTextTabs[2] = {nullptr, nullptr};
    QMenuBar* mMenuBar = nullptr;
    std::vector<QPushButton*> mFieldButtons[2];
    QCheckBox* mShowHeader = nullptr;
    QCheckBox* mHeaderFirstPage = nullptr;
    QCheckBox* mShowFooter = nullptr;
    QCheckBox* mFooterFirstPage = nullptr;
    QLineEdit* mStartPage = nullptr;
};
