#pragma once
// KMElementsDialog: the Linux window of the elements dialog.

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

#include "platform/UI/KMDialogControls.h"

class KVElementsDialog;
class KVFolioDocument;
class KVSPDocument;

// The element list with the name field, New and Delete and the template pop-up; the behaviour
// controls (new page, paginate as, shortcut, the element on Return); a "Paragraph" tab (left and
// right indents in inches, alignment, spacing, space before) and a "Font" tab (the font's
// description, Set Font..., Apply to All). Every control writes into the logic's working copy at
// once; OK hands the copy to the document, Cancel drops it. Application-modal. Main thread only.
class KMElementsDialog : public QDialog {
public:
    // The indent steppers' step and limits, in inches.
    static constexpr double kIndentStep = 0.125;
    static constexpr double kIndentMaximum = 8.0;

    // Over the screenplay document (not owned; it outlives the window).
    explicit KMElementsDialog(KVSPDocument& document, QWidget* parent = nullptr);
    ~KMElementsDialog() override;

    // The Format menu's Elements...: runs the window modally over the document.
    static void DoElementsDialog(KVFolioDocument& document, QWidget* parent);

    KVElementsDialog& GetLogic() const;
    // OK's work: the copy handed to the document, the window closed.
    void Confirm();
    // The template pop-up's choice at a position: 0 is the pop-up's title, 1 to the count the
    // listed templates, the last "Other..."; any other position does nothing.
    void ChooseTemplate(int position);
    // The template files listed (from the templates folder: screenplay templates only).
    const std::vector<std::string>& GetTemplateFiles() const { return mTemplateFiles; }
    // Lists these files in place of the templates folder's.
    void SetTemplateFiles(std::vector<std::string> files);
    // Whether the file is a native document whose root names the type "Script" (only the root's
    // start tag is read).
    static bool IsScriptTemplate(const std::string& path);

    // ---- The controls, for the tests ----
    QListWidget& GetElementList() const { return *mList; }
    QLineEdit& GetNameField() const { return *mName; }
    QPushButton& GetNewButton() const { return *mNew; }
    QPushButton& GetDeleteButton() const { return *mDelete; }
    QComboBox& GetTemplatePopup() const { return *mTemplates; }
    QCheckBox& GetNewPageBox() const { return *mNewPage; }
    QComboBox& GetPaginatePopup() const { return *mPaginate; }
    QLineEdit& GetShortcutField() const { return *mShortcut; }
    QComboBox& GetNextElementPopup() const { return *mNext; }
    QLabel& GetFontDescription() const { return *mFontDescription; }
    QLabel& GetLeftIndentText() const { return *mLeftText; }
    QLabel& GetRightIndentText() const { return *mRightText; }
    QDoubleSpinBox& GetLeftStepper() const { return *mLeftStepper; }
    QDoubleSpinBox& GetRightStepper() const { return *mRightStepper; }
    QComboBox& GetAlignmentPopup() const { return *mAlignment; }
    QComboBox& GetSpacingPopup() const { return *mSpacing; }
    QComboBox& GetSpaceBeforeBox() const { return *mSpaceBefore; }

private:
    class Logic;
    friend class Logic;

    void BuildWindow();
    void FillTemplatePopup();
    void ApplyOther();
    void OnShortcutEdited();
    void OnSpaceBeforeEdited();
    void OnLeftStepped(double value);
    void OnRightStepped(double value);

    KVSPDocument& mDocument;
    std::unique_ptr<Logic> mLogic;
    std::vector<std::string> mTemplateFiles;
    std::string mLastShortcut;
    std::string mLastSpaceBefore;
    // While the logic fills the controls their signals change nothing.
    int mFilling = 0;

    QListWidget* mList = nullptr;
    QLineEdit* mName = nullptr;
    QPushButton* mNew = nullptr;
    QPushButton* mDelete = nullptr;
    QComboBox* mTemplates = nullptr;
    QCheckBox* mNewPage = nullptr;
    QComboBox* mPaginate = nullptr;
    QLineEdit* mShortcut = nullptr;
    QComboBox* mNext = nullptr;
    QTabWidget* mTabs = nullptr;
    QLabel* mFontDescription = nullptr;
    QPushButton* mSetFont = nullptr;
    QPushButton* mApplyToAll = nullptr;
    QLabel* mLeftText = nullptr;
    QLabel* mRightText = nullptr;
    QDoubleSpinBox* mLeftStepper = nullptr;
    QDoubleSpinBox* mRightStepper = nullptr;
    QComboBox* mAlignment = nullptr;
    QComboBox* mSpacing = nullptr;
    QComboBox* mSpaceBefore = nullptr;
    QPushButton* mOk = nullptr;
    QPushButton* mCancel = nullptr;
};
