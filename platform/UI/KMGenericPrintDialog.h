#pragma once
// KMGenericPrintDialog: the Linux print dialog of any document.

#include "Common/Print/KVPrintDialog.h"

class QWidget;

// Runs Qt's print dialog (its own widgets) over the print settings' printer; a confirmed
// choice of printer, output file and pages goes back into the settings. Print settings of
// another platform's kind is shown over a printer of the dialog's own, and nothing goes back.
// The screenplay's own print options belong to a dialog derived from it.
class KMGenericPrintDialog : public KVPrintDialog {
public:
    explicit KMGenericPrintDialog(QWidget* parent = nullptr) : mParent(parent) {}

    using KVPrintDialog::DoModal;
    // The page count (when positive) is the last page the dialog offers.
    bool DoModal(KVPrintSpec& spec, int pageCount) override;

private:
    QWidget* mParent;
};
