#pragma once
// KMRevisionsSheet: the Linux revisions dialog of a script window.

#include <QDialog>

#include <memory>

#include "Common/Graphics/KVColor.h"
#include "platform/UI/KMDialogControls.h"

class KVRevisionsDialog;
class KVSPDocument;

// The revisions dialog's controls (Qt's own widgets) over the dialog logic's working copy: the
// active set with next and previous, revision mode, show page colour, which revisions are shown
// (active set, last revision, all; with all, whether every set's text and every mark is shown),
// the mark location in inches, the list of sets and the editor of the selected set (name, mark,
// full revision or not, the five text styles, page colour and revision colour), New and Delete.
// Every edit goes to the working copy at once; OK writes the rest of the controls into it,
// accepts it into the script and redraws the window; Cancel drops it. Window-modal over the
// script window. Main thread only.
class KMRevisionsSheet : public QDialog {
public:
    // The revisions-shown choice, as the radio buttons are numbered.
    static constexpr int kShownActive = 0;
    static constexpr int kShownLast = 1;
    static constexpr int kShownAll = 2;
    // The style check boxes, in the order of kStyleBits.
    enum StyleCheck { kBold, kUnderline, kWord, kDotted, kStrike, kStyleCheckCount };
    // The style mask bit of each check box: bold 0x1, underline 0x4, word underline 0x100, dotted
    // underline 0x200, strike 0x800.
    static constexpr int kStyleBits[kStyleCheckCount] = {0x1, 0x4, 0x100, 0x200, 0x800};
    // The mark location's range and step, in inches.
    static constexpr double kMarkLocationMinimum = 0.0;
    static constexpr double kMarkLocationMaximum = 14.0;
    static constexpr double kMarkLocationStep = 0.125;

    // Over the screenplay document (not owned; it outlives the dialog).
    explicit KMRevisionsSheet(KVSPDocument& document, QWidget* parent = nullptr);
    ~KMRevisionsSheet() override;

    // Shows a new dialog window-modal over the parent without waiting; it deletes itself once
    // closed. Answers it (borrowed).
    static KMRevisionsSheet* Open(KVSPDocument& document, QWidget* parent);

    // Inches to points (72 to the inch), the fraction cut off: 7.001 gives 504, 7.75 gives 558.
    static int PointsFromInches(double inches);
    static double InchesFromPoints(int points);
    // The style mask of the checked boxes, and whether a box is checked in a mask.
    static int StyleMaskFromChecks(const bool (&checked)[kStyleCheckCount]);
    static bool IsStyleChecked(int mask, StyleCheck check);

    KVRevisionsDialog& GetDialog() { return *mDialog; }
    // The controls, for the tests.
    QLineEdit* GetActiveSetField() const { return mActiveSet; }
    QPushButton* GetNextButton() const { return mNext; }
    QPushButton* GetPreviousButton() const { return mPrevious; }
    QCheckBox* GetRevisionModeCheck() const { return mRevisionMode; }
    QCheckBox* GetShowPageColorCheck() const { return mShowPageColor; }
    QButtonGroup* GetShownChoice() const { return mShown; }
    QCheckBox* GetAllTextCheck() const { return mAllText; }
    QCheckBox* GetAllMarksCheck() const { return mAllMarks; }
    QDoubleSpinBox* GetMarkLocationBox() const { return mMarkLocation; }
    QListWidget* GetSetList() const { return mSets; }
    QLineEdit* GetNameField() const { return mName; }
    QLineEdit* GetMarkField() const { return mMark; }
    QButtonGroup* GetPageStyleChoice() const { return mPageStyle; }
    QCheckBox* GetStyleCheck(StyleCheck check) const { return mStyleChecks[check]; }
    QComboBox* GetPageColorPopUp() const { return mPageColor; }
    QPushButton* GetColorButton() const { return mColorButton; }
    QPushButton* GetNewButton() const { return mNew; }
    QPushButton* GetDeleteButton() const { return mDelete; }
    QPushButton* GetOKButton() const { return mOK; }

    // The revision colour of the selected set, as the colour button shows it; choosing one writes
    // it into the set.
    KVColor GetRevisionColor() const { return mColor; }
    void ChooseRevisionColor(const KVColor& color);

    // What OK does before the dialog closes.
    void AcceptChanges();

private:
    void BuildControls();
    void Initialize();
    void SetShownChoice(int shown);
    void RegenerateList();
    void UpdateActiveRevision();
    void UpdateEditor();
    // The editor's controls written into the selected set.
    void ChangeRevision();
    void AddRevision();
    void DeleteSelectedRevision();
    int SelectedRow() const;
    void ShowColor();

    KVSPDocument& mDocument;
    std::unique_ptr<KVRevisionsDialog> mDialog;
    // The editor is being filled from a set: its controls' signals write nothing back.
    bool mFilling = false;
    KVColor mColor = KVColor::Black;

    QLineEdit* mActiveSet = nullptr;
    QPushButton* mNext = nullptr;
    QPushButton* mPrevious = nullptr;
    QCheckBox* mRevisionMode = nullptr;
    QCheckBox* mShowPageColor = nullptr;
    QButtonGroup* mShown = nullptr;
    QCheckBox* mAllText = nullptr;
    QCheckBox* mAllMarks = nullptr;
    QDoubleSpinBox* mMarkLocation = nullptr;
    QListWidget* mSets = nullptr;
    QLineEdit* mName = nullptr;
    QLineEdit* mMark = nullptr;
    QButtonGroup* mPageStyle = nullptr;
    QCheckBox* mStyleChecks[kStyleCheckCount] = {};
    QComboBox* mPageColor = nullptr;
    QPushButton* mColorButton = nullptr;
    QPushButton* mNew = nullptr;
    QPushButton* mDelete = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
};
