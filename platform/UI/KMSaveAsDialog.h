#pragma once
// KMSaveAsDialog: the save panel with a choice of the document's formats.

#include <memory>
#include <string>

#include "platform/UI/KMSaveAsDialogBase.h"

class KMSaveAsViewController;

// Offers the descriptions as the panel's file types; the chosen one names the format the
// document saves through, and its extension is the one the file gets. The format controller
// lives as long as the dialog.
class KMSaveAsDialog : public KMSaveAsDialogBase {
public:
    explicit KMSaveAsDialog(const Request& request, QWidget* parent = nullptr);
    ~KMSaveAsDialog() override;

    // The format controller of the last run; null before a run.
    KMSaveAsViewController* GetViewController() const { return mViewController.get(); }

protected:
    void PrepareAccessoryView(KMSavePanel& panel) override;
    // The chosen description; empty without a controller or without a choice.
    std::string GetSelectedFormatName() override;

private:
    std::unique_ptr<KMSaveAsViewController> mViewController;
};
