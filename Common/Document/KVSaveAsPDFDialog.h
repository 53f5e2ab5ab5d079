#pragma once
// KVSaveAsPDFDialog: the print-settings scope of the Export and Save As flows.

#include <string>

#include "Common/Print/KVPrintSpec.h"

// While it lives, a PDF export prints every page with the user's saved page setup: on
// construction it copies the process-wide print settings, empties the document's page-range
// text and reloads the print settings from the preferences; on destruction it puts the page-range
// text and the process-wide print settings back as they were. Without a print factory it only
// handles the page-range text.
class KVSaveAsPDFDialog {
public:
    explicit KVSaveAsPDFDialog(const KVPrintSpec& documentSpec);
    KVSaveAsPDFDialog(const KVSaveAsPDFDialog&) = delete;
    KVSaveAsPDFDialog& operator=(const KVSaveAsPDFDialog&) = delete;
    ~KVSaveAsPDFDialog();

private:
    KVPrintSpec mSpec;
    std::string mSavedPageRangeText;
    KVPrintSpec mSavedSettings;
    bool mHaveSavedSettings = false;
};
