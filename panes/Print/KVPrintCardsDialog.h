#pragma once
// KVPrintCardsDialog: the logic of the dialog that prints a script's index cards.

#include <array>
#include <string>

// Knows the three layouts, which controls each of them enables, and the values the dialog opens
// with; the platform dialog implements the controls (the virtual operations) and calls the layout
// handlers when the user picks a layout. Nothing of it is stored: every dialog starts afresh.
class KVPrintCardsDialog {
public:
    // The layouts, by the number the printer reads.
    static constexpr int kOneCardPerSheet = 0;
    static constexpr int kThreePerPage = 1;
    static constexpr int kGrid = 2;

    // The controls a layout enables or disables. The print-selected check box and the printer
    // adjustment are always enabled.
    enum class Control { kCardSize, kCardsAcross, kCardsDown, kFrameCards, kGreyBackground };
    static constexpr int kControlCount = 5;
    // Whether each control is enabled, in the order of Control.
    using ControlStates = std::array<bool, kControlCount>;

    // The pop-up titles chosen when the dialog opens.
    static constexpr const char* kInitialCardsAcross = "3";
    static constexpr const char* kInitialCardsDown = "5";

    KVPrintCardsDialog() = default;
    KVPrintCardsDialog(const KVPrintCardsDialog&) = delete;
    KVPrintCardsDialog& operator=(const KVPrintCardsDialog&) = delete;
    virtual ~KVPrintCardsDialog() = default;

    // The controls a layout enables; a number that is no layout enables nothing.
    static ControlStates ControlsFor(int layout);

    // Applies the one-card-per-sheet layout, then selects "3" across and "5" down.
    void Initialize();
    // The layout handlers: enable the layout's controls and store its number; the first also
    // tells LayoutChanged.
    void SelectCardStockLayout();
    void SelectThreePerPageLayout();
    void SelectGridLayout();
    // The handler of the layout with that number; any other number changes nothing.
    void SelectLayout(int layout);

    // The chosen layout (0 when none has been chosen).
    int GetLayout() const { return mLayout; }

    // ---- Controls, implemented by the platform dialog ----
    virtual bool GetFrameCards() const = 0;
    virtual bool GetGreyBackground() const = 0;
    virtual bool GetPrintSelectedOnly() const = 0;
    // True when the card-size pop-up is on an item after its first (4 x 6 inch cards rather
    // than 3 x 5).
    virtual bool GetLargeCardSize() const = 0;
    // Printer adjustments, inches.
    virtual double GetHorizontalAdjustment() const = 0;
    virtual double GetVerticalAdjustment() const = 0;
    // The numbers chosen in the across and down pop-ups (their item position plus one).
    virtual int GetCardsAcross() const = 0;
    virtual int GetCardsDown() const = 0;
    virtual void EnableControl(Control control, bool enabled) = 0;
    // Selects the across or down pop-up item with that title.
    virtual void SetCardsAcrossTitle(const std::string& title) = 0;
    virtual void SetCardsDownTitle(const std::string& title) = 0;
    // Told after the one-card-per-sheet layout is chosen; the base does nothing.
    virtual void LayoutChanged(int layout) { static_cast<void>(layout); }

protected:
    void SetLayout(int layout) { mLayout = layout; }

private:
    void ApplyControls(int layout);

    int mLayout = kOneCardPerSheet;
};
