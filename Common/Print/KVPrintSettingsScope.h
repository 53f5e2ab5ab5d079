#pragma once
// KVPrintSettingsScope: whole-document print settings for the length of an export.

#include <string>

#include "Common/Print/KVPrintPrefs.h"
#include "Common/Print/KVPrintSpec.h"

// While it lives, a job prints every page of the document with the user's saved page setup: on
// construction it copies the print options (KVPrintPrefs), the document's page-range text and the
// process-wide print settings, then empties the page-range text, resets the options (no filters,
// no title page, no character sides, front to back) and reloads the print settings from the
// preferences; on destruction it puts all of them back as they were. Without a print factory it
// leaves the process-wide settings alone. Main thread only.
class KVPrintSettingsScope {
public:
    explicit KVPrintSettingsScope(const KVPrintSpec& documentSpec);
    KVPrintSettingsScope(const KVPrintSettingsScope&) = delete;
    KVPrintSettingsScope& operator=(const KVPrintSettingsScope&) = delete;
    ~KVPrintSettingsScope();

private:
    KVPrintSpec mSpec;
    std::string mSavedPageRangeText;
    KVPrintPrefs mSavedPrefs;
    KVPrintSpec mSavedSettings;
    bool mHaveSavedSettings = false;
};
