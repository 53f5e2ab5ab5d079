#pragma once
// KMDialogPlacement: where a modal dialog of the program first appears.

class QDialog;

namespace KMDialogPlacement {

// Sizes the dialog to its contents and centres it over the active window, else on the primary
// screen's usable area.
void Centre(QDialog& dialog);

}  // namespace KMDialogPlacement
