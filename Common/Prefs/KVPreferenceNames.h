#pragma once
// The preference keys shared by several subsystems.

#include <string>

// Each constant is the key of one preference; the comment gives the kind of value stored.
namespace KVPreferenceNames {
extern const std::string kDefaultTemplate;          // file: the default stationery
extern const std::string kBackupDirectory;          // folder: where backups go
extern const std::string kBackupActive;             // bool: backups on
extern const std::string kBackupMaximumFiles;       // int32: a negative value is stored as 100
extern const std::string kRulerShown;               // bool: text windows show the ruler
extern const std::string kAltsShown;                // bool: alternates shown
extern const std::string kDoNotShowWhatsNewDialog;  // bool: set when the user declines the dialog
extern const std::string kShowTwoPagesPreview;      // bool: print preview shows two pages
extern const std::string kSnapToGrid;               // bool: boards snap items to the grid
extern const std::string kScenesTabHideCastList;    // bool: the navigator's scenes tab hides the cast
extern const std::string kDocumentsFolder;          // folder: defined for compatibility, unused

// bool: a pinch on the trackpad does not zoom the text
extern const std::string kTrackpadMagnificationDisabled;

// bool: the text views take spoken commands
inline constexpr const char* kUseSpeechCommands = "Use Speech Commands";

// The value the backup-count writer stores in place of a negative count.
inline constexpr int kBackupMaximumFilesDefault = 100;
}  // namespace KVPreferenceNames
