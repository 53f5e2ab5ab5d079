#include "Common/Document/KVSaveAsPDFDialog.h"

#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpecImp.h"

KVSaveAsPDFDialog::KVSaveAsPDFDialog(const KVPrintSpec& documentSpec)
    : mSpec(documentSpec), mSavedPageRangeText(documentSpec.GetImp()->GetStoredPageRangeText()) {
    KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
    if (factory) {
        mSavedSettings = factory->CopyPrintSettings();
        mHaveSavedSettings = true;
    }
    mSpec.SetPageRangeText("");
    if (factory) factory->ReloadPrintSettings();
}

KVSaveAsPDFDialog::~KVSaveAsPDFDialog() {
    mSpec.SetPageRangeText(mSavedPageRangeText);
    if (!mHaveSavedSettings) return;
    try {
        if (KVPrintFactory* factory = KVPrintFactory::TryGetInstance())
            factory->RestorePrintSettings(mSavedSettings);
    } catch (...) {
        // A destructor must not throw; the settings stay as the export left them.
    }
}
