#pragma once
// KMPrintCardsDialog: the Linux dialog that prints a script's index cards.

#include <QDialog>

#include <vector>

#include "panes/Cards/KVIndexCard.h"
#include "panes/Print/KVPrintCardsDialog.h"
#include "platform/UI/KMDialogControls.h"

class KVSPDocument;

// The print-cards dialog's controls (Qt's own widgets) over the dialog logic: the layout choice,
// the card size, the cards across and down of the grid, print selected cards only, frame cards,
// a grey background and the printer adjustment. OK closes the dialog and prints: an index-card
// printer over the default print settings, configured from the dialog, runs the print dialog and
// prints with the printing flag set. Nothing of it is kept after it closes. Main thread only.
class KMPrintCardsDialog : public QDialog, public KVPrintCardsDialog {
public:
    // The sizes of the card-size pop-up, first the 3 x 5 inch card.
    static constexpr int kCardSizeCount = 2;
    // The across and down pop-ups offer 1 to this many cards.
    static constexpr int kMaxCardsOffered = 10;

    // Over the screenplay document (not owned; it outlives the dialog), the scene indices its
    // card pane has selected and what the pane's cards show. Opens on the one-card-per-sheet
    // layout with 3 across and 5 down.
    KMPrintCardsDialog(KVSPDocument& document, std::vector<int> selected, KVIndexCard::Content content,
                       QWidget* parent = nullptr);
    ~KMPrintCardsDialog() override;

    // Shows a new dialog window-modal over the parent without waiting; it deletes itself once
    // closed. Answers it (borrowed).
    static KMPrintCardsDialog* Open(KVSPDocument& document, std::vector<int> selected,
                                    KVIndexCard::Content content, QWidget* parent);

    // Printer Adjustment...: the adjustment window over this one; its OK takes the values it
    // shows, its Cancel leaves them.
    void AdjustPrinter();
    QPushButton* GetPrinterAdjustmentButton() const { return mPrinterAdjustment; }

    // What OK does before the dialog closes: hides it and prints the cards. True when cards were
    // printed; false without a script, when the print dialog was cancelled or nothing printed.
    bool PrintCards();

    // ---- KVPrintCardsDialog ----
    bool GetFrameCards() const override;
    bool GetGreyBackground() const override;
    bool GetPrintSelectedOnly() const override;
    bool GetLargeCardSize() const override;
    double GetHorizontalAdjustment() const override;
    double GetVerticalAdjustment() const override;
    int GetCardsAcross() const override;
    int GetCardsDown() const override;
    void EnableControl(Control control, bool enabled) override;
    void SetCardsAcrossTitle(const std::string& title) override;
    void SetCardsDownTitle(const std::string& title) override;

    // The widget of a control the layouts enable; the layout choice's buttons by layout number.
    QWidget* GetControl(Control control) const;
    QButtonGroup* GetLayoutChoice() const { return mLayoutChoice; }
    QDialogButtonBox* GetButtons() const { return mButtons; }
    // The scenes and the content it prints.
    const std::vector<int>& GetSelected() const { return mSelected; }
    KVIndexCard::Content GetContent() const { return mContent; }

private:
    void BuildControls();
    // The layout handler of the button the user picked; the button stays checked.
    void ChooseLayout(int layout);

    KVSPDocument& mDocument;
    std::vector<int> mSelected;
    KVIndexCard::Content mContent;

    QButtonGroup* mLayoutChoice = nullptr;
    QComboBox* mCardSize = nullptr;
    QComboBox* mCardsAcross = nullptr;
    QComboBox* mCardsDown = nullptr;
    QCheckBox* mPrintSelected = nullptr;
    QCheckBox* mFrameCards = nullptr;
    QCheckBox* mGreyBackground = nullptr;
    QPushButton* mPrinterAdjustment = nullptr;
    // Inches; every dialog starts at none.
    double mHorizontalAdjustment = 0.0;
    double mVerticalAdjustment = 0.0;
    QDialogButtonBox* mButtons = nullptr;
};
