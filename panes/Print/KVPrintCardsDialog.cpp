/*
 * Drives the index-card dialog by layout number: a layout handler looks up a row of five switches,
 * pushes it to the platform controls through EnableControl, then stores the number. Initialize
 * takes the same path, so controls and stored layout agree from the start.
 */
#include "panes/Print/KVPrintCardsDialog.h"

#include <cstddef>

KVPrintCardsDialog::ControlStates KVPrintCardsDialog::ControlsFor(int layout) {
    switch (layout) {
        // The values follow the order of Control: for kGrid, card size is off and the other four
        // are on. Reordering Control means reordering these rows.
        case kOneCardPerSheet:
            return {true, false, false, false, false};
        case kGrid:
            return {false, true, true, true, true};
        default:
            return {false, false, false, false, false};
    }
}

void KVPrintCardsDialog::ApplyControls(int layout) {
    const ControlStates states = ControlsFor(layout);
    for (int control = 0; control < kControlCount; ++control)
        EnableControl(static_cast<Control>(control), states[static_cast<std::size_t>(control)]);
}

void KVPrintCardsDialog::Initialize() {
    SelectCardStockLayout();
    SetCardsAcrossTitle(kInitialCardsAcross);
    SetCardsDownTitle(kInitialCardsDown);
}

void KVPrintCardsDialog::SelectCardStockLayout() {
    ApplyControls(kOneCardPerSheet);
    SetLayout(kOneCardPerSheet);
    // Comes last, so an override already finds the controls and GetLayout up to date.
    LayoutChanged(kOneCardPerSheet);
}

void KVPrintCardsDialog::SelectThreePerPageLayout() {
    ApplyControls(kThreePerPage);
    SetLayout(kThreePerPage);
}

void KVPrintCardsDialog::SelectGridLayout() {
    ApplyControls(kGrid);
    SetLayout(kGrid);
}

void KVPrintCardsDialog::SelectLayout(int layout) {
    switch (layout) {
        case kOneCardPerSheet:
            SelectCardStockLayout();
            break;
        case kThreePerPage:
            SelectThreePerPageLayout();
            break;
        case kGrid:
            SelectGridLayout();
            break;
        default:
            break;
    }
}
