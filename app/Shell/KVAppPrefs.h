#pragma once
// KVAppPrefs: the application-wide preferences.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Print/KVPrinterConfig.h"
#include "Common/Streams/KVStreamObject.h"
#include "FolioText/Keys/KMNavigationKeyHandlerFactory.h"

// One instance per process (GetInstance). Most settings travel together as one binary record
// under the group key "AppP" of the preferences data store; a few single preferences live under
// keys of their own. Fields whose meaning this version does not use are carried from the stored
// record to the next write unchanged. Every change is stored at once (as well as at exit), so a
// crash or a kill loses nothing. Main thread only; only the creation of the instance is guarded.
class KVAppPrefs : public KVStreamObject {
public:
    static constexpr const char* kRecordKey = "AppP";
    static constexpr const char* kNavigationKeysMimicWord =
        KMNavigationKeyHandlerFactory::kNavigationKeysMimicWord;
    static constexpr const char* kUseSpeechCommands = KVPreferenceNames::kUseSpeechCommands;
    static constexpr const char* kWorkspace = "Workspace";
    static constexpr const char* kAutomaticallyCheckForUpdates = "Automatically check for updates";
    static constexpr const char* kUndoHistoryMegabytes = "Undo History Megabytes";
    // What each document's undo history holds at most, in megabytes and in steps.
    static constexpr std::int32_t kDefaultUndoHistoryMegabytes = 64;
    static constexpr std::int32_t kUndoHistorySteps = 10000;
    // The stationery new scripts are made from, looked for in the application's templates folder.
    static constexpr const char* kDefaultStationeryName = "Screenplay.kvxt";

    // The raw fields of the record, held as the bytes they were stored as.
    using Raw4 = std::array<std::uint8_t, 4>;
    using Raw8 = std::array<std::uint8_t, 8>;

    // The record's fields, with their defaults.
    struct Record {
        std::int32_t reserved1 = 4;
        bool reserved2 = true;
        bool namedKeyShortcuts = false;
        std::int32_t reserved3 = 5;
        bool reserved4 = true;
        std::int32_t reserved5 = 1000;
        bool reserved6 = true;
        bool reserved7 = true;
        bool reserved8 = false;
        bool reserved9 = true;
        bool reserved10 = false;
        bool capitalize = true;
        bool copySupportFiles = true;
        bool reserved11 = true;
        Raw4 reserved12{};
        std::int32_t reserved13 = 0;
        std::int32_t reserved14 = 0;
        bool storyMapShown = true;
        Raw8 reserved15{};

        friend bool operator==(const Record&, const Record&) = default;
    };

    // The process-wide instance, made on first use and kept to the end of the process, which
    // stores it once more (KMEntryPoint); it is never destroyed, so nothing is stored from a static
    // destructor, when the settings can no longer be opened.
    static KVAppPrefs& GetInstance();

    // The defaults, the bundle's default stationery, then what the data store holds under "AppP"
    // (nothing when no store is installed). A damaged record keeps what could be read before it.
    KVAppPrefs();
    // Stores the record; a failure is not reported (the process is ending).
    ~KVAppPrefs() override;
    KVAppPrefs(const KVAppPrefs&) = delete;
    KVAppPrefs& operator=(const KVAppPrefs&) = delete;

    // The record's body, then the preferences "Default Template" and "Alts Shown". Reading stops
    // quietly at the end of a shorter body: the fields not present keep their values.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;
    // Writes the record and its two named preferences now (the preferences dialog's OK). Throws
    // KVException when the store cannot be written; no store installed: nothing is stored.
    void Store();

    const Record& GetRecord() const { return mRecord; }

    // Record fields; a setter that changes the value stores it.
    bool GetNamedKeyShortcuts() const { return mRecord.namedKeyShortcuts; }
    void SetNamedKeyShortcuts(bool on);
    bool GetStoryMapShown() const { return mRecord.storyMapShown; }
    void SetStoryMapShown(bool on);
    bool GetCopySupportFiles() const { return mRecord.copySupportFiles; }
    void SetCopySupportFiles(bool on);
    // Automatic capitalisation while typing.
    bool GetCapitalize() const { return mRecord.capitalize; }
    void SetCapitalize(bool on);

    // The template new scripts are made from; empty when none was found or stored.
    const KVFileSpec& GetDefaultStationery() const { return mDefaultStationery; }
    void SetDefaultStationery(const KVFileSpec& stationery);
    KVPrinterConfig& GetPrinterConfig() { return mPrinterConfig; }

    // Alternate texts shown; stored under "Alts Shown".
    bool GetAltsShown() const { return mAltsShown; }
    void SetAltsShown(bool on);
    // Flips the flag, reports "HideAlts" when it was shown and "ShowAlts" otherwise, and answers
    // the new value.
    bool ToggleAltsShown();

    // A colour theme other than "File-Mode" is current.
    static bool IsNightMode();
    // Makes "Night-Mode" (on) or "File-Mode" current, posts "Theme changed" without a sender and
    // reports "NightModeOn" or "NightModeOff".
    static void SetNightMode(bool on);

    // Single preferences, read and written in the preferences each time (all on when absent).
    static bool GetNavigationKeysMimicWord();
    static void SetNavigationKeysMimicWord(bool on);
    static bool GetUseSpeechCommands();
    static void SetUseSpeechCommands(bool on);
    // At launch, reopen the documents open at the last quit instead of making a new script.
    static bool GetReopenWorkspace();
    static void SetReopenWorkspace(bool on);
    // The updater's setting; a stored preference that differs wins and is given to the updater.
    static bool GetAutomaticallyCheckForUpdates();
    // Sets the updater's setting, and the preference only when it was stored before.
    static void SetAutomaticallyCheckForUpdates(bool on);

    // The most megabytes a document's undo history holds (the oldest steps go first beyond it);
    // stored under "Undo History Megabytes". A stored value below 1 reads as the default.
    static std::int32_t GetUndoHistoryMegabytes();
    static void SetUndoHistoryMegabytes(std::int32_t megabytes);
    // Gives the undo histories made from now on the bounds of the preferences.
    static void ApplyUndoHistoryBounds();

    static constexpr const char* kThemeChanged = KVNotificationNames::kThemeChanged;

private:
    void FindDefaultStationery();
    void Load();
    // Stores when the flag changes.
    void Change(bool& field, bool on);

    Record mRecord;
    KVFileSpec mDefaultStationery;
    KVPrinterConfig mPrinterConfig;
    bool mAltsShown = false;
};
