#include "Common/Prefs/KVPreferenceNames.h"

namespace KVPreferenceNames {
const std::string kDefaultTemplate("Default Template");
const std::string kBackupDirectory("Backup Directory");
const std::string kBackupActive("Backup Active");
const std::string kBackupMaximumFiles("Backup Maximum Files");
const std::string kRulerShown("Ruler Shown");
const std::string kAltsShown("Alts Shown");
const std::string kTrackpadMagnificationDisabled("Trackpad Magnification Disabled");
const std::string kDoNotShowWhatsNewDialog("DoNotShowWhatsNewDialog");
const std::string kShowTwoPagesPreview("Show Two Pages Preview");
const std::string kSnapToGrid("Snap To Grid");
const std::string kScenesTabHideCastList("ScenesTabHideCastList");
const std::string kDocumentsFolder("Documents Folder");
}  // namespace KVPreferenceNames
