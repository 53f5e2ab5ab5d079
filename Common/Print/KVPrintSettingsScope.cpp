#include "Common/Print/KVPrintSettingsScope.h"

#include <exception>

#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpecImp.h"

KVPrintSettingsScope::KVPrintSettingsScope(const KVPrintSpec& documentSpec)
    : mSpec(documentSpec),
      mSavedPageRangeText(documentSpec.GetImp()->GetStoredPageRangeText()),
      mSavedPrefs(KVPrintPrefs::GetInstance()) {
    KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
    if (factory) {
        mSavedSettings = factory->CopyPrintSettings();
        mHaveSavedSettings = true;
    }
    mSpec.SetPageRangeText("");
    KVPrintPrefs::GetInstance().Reset();
    if (factory) factory->ReloadPrintSettings();
}

KVPrintSettingsScope::~KVPrintSettingsScope() {
    mSpec.SetPageRangeText(mSavedPageRangeText);
    KVPrintPrefs::GetInstance() = mSavedPrefs;
    if (!mHaveSavedSettings) return;
    try {
        if (KVPrintFactory* factory = KVPrintFactory::TryGetInstance())
            factory->RestorePrintSettings(mSavedSettings);
    } catch (const KVAssert&) {
        // A broken invariant is never swallowed; out of a destructor it ends the program.
        std::terminate();
    } catch (const KVException&) {
        // A destructor must not throw; the settings stay as the export left them.
    }
}
