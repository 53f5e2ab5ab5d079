#pragma once
// KMReportSheet: the window of a report's option dialog.

#include <QDialog>

#include <memory>
#include <string>

#include "platform/UI/KMDialogControls.h"

class KVReportDialog;

// A window-modal sheet over the script window with the report's controls, its font pop-up, an
// optional sort pop-up, and OK and Cancel. OK runs the dialog's OK step (the options are stored
// and the report runs into a new window) before the sheet closes; Cancel only closes it. The
// sheet owns its dialog logic, which owns the report's preferences: they are stored when the
// sheet is deleted (on closing), unchanged after Cancel. Main thread only.
class KMReportSheet : public QDialog {
public:
    enum class Sort { kNone, kShown };
    KMReportSheet(const QString& title, Sort sort, QWidget* parent);
    ~KMReportSheet() override;

    // Takes over the logic (not null) and fills the controls from its preferences.
    void SetDialog(std::unique_ptr<KVReportDialog> dialog);
    KVReportDialog* GetDialog() const { return mDialog.get(); }

    QComboBox& GetFontCombo() const { return *mFont; }
    // Null without a sort pop-up.
    QComboBox* GetSortCombo() const { return mSort; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCancelButton() const { return *mCancel; }
    // The layout the report's own controls are added to, above the pop-ups.
    QFormLayout& GetForm() const { return *mForm; }
    QCheckBox& AddCheckBox(const QString& title);
    // Takes the font pop-up away, for a report without a font choice.
    void HideFontCombo();

    // Shows the sheet window-modal over the parent (application-modal without one) and returns;
    // it deletes itself once closed.
    void Open();

    // The pop-up operations of the dialogs: add an item, select the item with the title (none
    // when no item has it), the selected title (empty when none is selected).
    static void AddItem(QComboBox& combo, const std::string& title);
    static void SelectItem(QComboBox& combo, const std::string& title);
    static std::string SelectedItem(const QComboBox& combo);

private:
    void OnOK();

    std::unique_ptr<KVReportDialog> mDialog;
    QFormLayout* mForm = nullptr;
    QFormLayout* mPops = nullptr;
    QComboBox* mFont = nullptr;
    QComboBox* mSort = nullptr;
    QPushButton* mOK = nullptr;
    QPushButton* mCancel = nullptr;
};
