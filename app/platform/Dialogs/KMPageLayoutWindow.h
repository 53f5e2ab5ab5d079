#pragma once
// KMPageLayoutWindow: the Linux page layout window of a document (Format > Page Layout...).

#include <QAbstractSpinBox>
#include <QDialog>

#include <array>
#include <memory>

#include "dialogs/PageLayout/KVPageLayoutSheet.h"
#include "platform/UI/KMDialogControls.h"

class KVFolioDocument;

// One margin in inches: the arrows and the Up and Down keys step it by an eighth of an inch
// between 0 and 9; the field shows three decimals and the inch mark and is not typed into.
class KMMarginsStepper : public QAbstractSpinBox {
public:
    KMMarginsStepper(KVMarginStepper& value, QWidget* parent = nullptr);

    void stepBy(int steps) override;
    // Shows the value again after it changed from outside.
    void UpdateTextField();

protected:
    StepEnabled stepEnabled() const override;

private:
    KVMarginStepper& mValue;
};

// Three tabs, "Margins", "Colors" and "Options", over one sheet (KVPageLayoutSheet): OK applies
// them all, marks the document modified and redraws the active text display; Cancel applies
// nothing. A colour well opens the modal colour panel, which is closed again before the window
// can end. At most one
// window is open at a time: asking for another brings the open one forward. Modal over the
// document window. Main thread only.
class KMPageLayoutWindow : public QDialog {
public:
    static constexpr const char* kUsageEvent = "Page Layout";
    static constexpr const char* kTitle = "Page Layout";

    KMPageLayoutWindow(KVFolioDocument& document, QWidget* parent = nullptr);
    ~KMPageLayoutWindow() override;

    // Format > Page Layout...: records the usage event, then runs the window over the document
    // and returns when it closed; while one is open, brings that one forward instead.
    static void DoPageLayoutSheet(KVFolioDocument& document, QWidget* parent);
    // The window open now; null when none is.
    static KMPageLayoutWindow* GetOpenWindow();

    KVPageLayoutSheet& GetSheet() const { return *mSheet; }
    QTabWidget& GetTabs() const { return *mTabs; }
    KMMarginsStepper& GetStepper(KVPageLayoutSheet::Margin margin) const { return *mSteppers[margin]; }
    QComboBox& GetPaperPopUp() const { return *mPaper; }
    QPushButton& GetColorWell(int index) const { return *mColorWells[index]; }
    QComboBox& GetLineSpacingPopUp() const { return *mLineSpacing; }
    QCheckBox& GetSmartQuotesBox() const { return *mSmartQuotes; }
    QCheckBox& GetDialogueBreakBox() const { return *mDialogueBreak; }

    // OK's work: the controls read into the sheet, the sheet applied, the window closed.
    void Confirm();
    void Cancel();

private:
    QWidget* MakeMarginsTab();
    QWidget* MakeColorsTab();
    QWidget* MakeOptionsTab();
    void ChooseColor(int index);
    void ShowColor(int index);
    void SetTabOrder();

    std::unique_ptr<KVPageLayoutSheet> mSheet;
    QTabWidget* mTabs = nullptr;
    std::array<KMMarginsStepper*, KVPageLayoutSheet::kMarginCount> mSteppers{};
    QComboBox* mPaper = nullptr;
    std::array<QPushButton*, 3> mColorWells{};
    QComboBox* mLineSpacing = nullptr;
    QCheckBox* mSmartQuotes = nullptr;
    QCheckBox* mDialogueBreak = nullptr;
};
