// The display answers of the screenplay text: printing colours.

#include "script/Text/KVSPText.h"

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"

bool KVSPText::PrintsColoredText() const {
    bool colored = false;
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().GetBool(kPrintColoredText, colored);
    return colored;
}
