#pragma once
// KMGenericPrintDialog: the Linux print dialog of any document.

#include "Common/Print/KVPrintDialog.h"

class QPrintDialog;
class QWidget;

// Runs Qt's print dialog (its own widgets) over a copy of the print settings: the printer or
// output file ("Print to file"), the paper and the page range the settings hold are shown, and a
// confirmed choice goes back into the settings, the printer the user set up becoming their session.
// Cancelling changes nothing. Print settings of another platform's kind are not shown at all.
// A document kind with options of its own derives from it and adds them through the hooks.
class KMGenericPrintDialog : public KVPrintDialog {
public:
    // The print document type of the documents' print jobs.
    static constexpr const char* kPrintDocumentType = "com.korvel.print.documenttype.text";

    explicit KMGenericPrintDialog(QWidget* parent = nullptr) : mParent(parent) {}

    using KVPrintDialog::DoModal;
    // The page count (when positive) is the last page the dialog offers. False at once for
    // settings without a Linux implementation.
    bool DoModal(KVPrintSpec& spec, int pageCount) override;

    // The dialog while one is up, else null.
    static QPrintDialog* GetRunningPanel();
    virtual const char* GetPrintDocumentType() const { return kPrintDocumentType; }

protected:
    // Before the dialog is made; nothing here.
    virtual void WillShowPanel(KVPrintSpec& spec);
    // Once the user confirmed, before the choice is taken: answers whether to take it (false: the
    // dialog counts as cancelled and nothing changes); here true.
    virtual bool ConfirmChoice(KVPrintSpec& spec);
    // After it closed (the settings hold the choice when accepted); answers whether to print,
    // here whether it was accepted.
    virtual bool DidShowPanel(KVPrintSpec& spec, bool accepted);
    // Once the dialog is made, before it shows; nothing here.
    virtual void PreparePanel(QPrintDialog& panel);

private:
    QWidget* mParent;
};
