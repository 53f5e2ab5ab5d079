/*
 * Loads the application settings once, on construction, and writes them back through the data
 * store. One table of fields drives both directions: Read and Write visit its entries in turn, so
 * inserting, removing or reordering an entry shifts what the later items of a stored record are
 * taken for. The default template and the alternate texts flag lie outside that table but travel
 * in the same two calls. Setters of the instance change a member and then call Store, whereas the
 * static settings go straight to the preferences, the theme, the updater or the undo manager.
 */
#include "app/Shell/KVAppPrefs.h"

#include <exception>
#include <optional>
#include <variant>

#include "Common/Core/KVException.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Files/KVDirectory.h"
#include "Common/Files/KVDirectoryFactory.h"
#include "Common/Files/KVDirectoryIterator.h"
#include "Common/Files/KVFileSysObj.h"
#include "Common/Graphics/KVThemes.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Undo/KVUndoMgr.h"
#include "app/Shell/KVSoftwareUpdater.h"

namespace {

using Record = KVAppPrefs::Record;

// Items of the record that are written as constants and read only to be dropped.
enum class Constant { kTrue, kZero, kPrinterConfig };

using Field = std::variant<std::int32_t Record::*, bool Record::*, KVAppPrefs::Raw4 Record::*,
                           KVAppPrefs::Raw8 Record::*, Constant>;

// The record's body, item by item in stored order; reading and writing both walk it.
constexpr Field kFields[] = {
    &Record::reserved1,        &Record::reserved2,  &Record::namedKeyShortcuts, &Record::reserved3,
    &Record::reserved4,        Constant::kTrue,     &Record::reserved5,         Constant::kTrue,
    &Record::reserved6,        &Record::reserved7,  &Record::reserved8,         Constant::kPrinterConfig,
    Constant::kZero,           &Record::reserved9,  &Record::reserved10,        &Record::capitalize,
    &Record::copySupportFiles, &Record::reserved11, &Record::reserved13,        &Record::reserved14,
    &Record::storyMapShown,    &Record::reserved12, &Record::reserved15,
};

template <std::size_t N>
void ReadRaw(KVIStream& stream, std::array<std::uint8_t, N>& raw) {
    // A local buffer takes the bytes, so a read that comes up short, say 3 of 8, leaves the field
    // as it was instead of half overwritten.
    std::array<std::uint8_t, N> bytes{};
    if (stream.ReadBytes(bytes.data(), static_cast<int>(N)) == static_cast<int>(N)) raw = bytes;
}

template <std::size_t N>
void WriteRaw(KVOStream& stream, const std::array<std::uint8_t, N>& raw) {
    stream.WriteBytes(raw.data(), static_cast<int>(N));
}

// Each item must be read even if its value is unused, or the fields after it would start at the
// wrong place. The flag and the number end in locals, while the printer configuration is kept: it
// is read into the caller's object.
void ReadConstant(KVIStream& stream, Constant constant, KVPrinterConfig& printer) {
    std::int32_t number = 0;
    bool flag = false;
    switch (constant) {
        case Constant::kTrue:
            stream >> flag;
            break;
        case Constant::kZero:
            stream >> number;
            break;
        case Constant::kPrinterConfig:
            stream.ReadObject(printer);
            break;
    }
}

void WriteConstant(KVOStream& stream, Constant constant, KVPrinterConfig& printer) {
    switch (constant) {
        case Constant::kTrue:
            stream << true;
            break;
        case Constant::kZero:
            stream << std::int32_t{0};
            break;
        case Constant::kPrinterConfig:
            stream.WriteObject(printer);
            break;
    }
}

// The type of the table entry picks the overload that std::visit calls, and with it the stored
// form. A new alternative in Field needs an overload here and in FieldWriter, or the visit does
// not compile.
struct FieldReader {
    KVIStream& stream;
    Record& record;
    KVPrinterConfig& printer;

    void operator()(std::int32_t Record::*field) const { stream >> record.*field; }
    void operator()(bool Record::*field) const { stream >> record.*field; }
    void operator()(KVAppPrefs::Raw4 Record::*field) const { ReadRaw(stream, record.*field); }
    void operator()(KVAppPrefs::Raw8 Record::*field) const { ReadRaw(stream, record.*field); }
    void operator()(Constant constant) const { ReadConstant(stream, constant, printer); }
};

struct FieldWriter {
    KVOStream& stream;
    const Record& record;
    KVPrinterConfig& printer;

    void operator()(std::int32_t Record::*field) const { stream << record.*field; }
    void operator()(bool Record::*field) const { stream << record.*field; }
    void operator()(KVAppPrefs::Raw4 Record::*field) const { WriteRaw(stream, record.*field); }
    void operator()(KVAppPrefs::Raw8 Record::*field) const { WriteRaw(stream, record.*field); }
    void operator()(Constant constant) const { WriteConstant(stream, constant, printer); }
};

}  // namespace

KVAppPrefs& KVAppPrefs::GetInstance() {
    // Never destroyed: a store from a static destructor would reach the settings after the
    // process-wide objects they are written through have gone. The program's end stores it.
    static KVAppPrefs* const instance = new KVAppPrefs();
    return *instance;
}

// The order matters: the stationery found in the templates folder is a fallback that Load may
// replace with the stored default template. The other way round, the search could overwrite the
// user's choice.
KVAppPrefs::KVAppPrefs() {
    FindDefaultStationery();
    Load();
}

KVAppPrefs::~KVAppPrefs() {
    try {
        Store();
    } catch (const KVAssert&) {
        std::terminate();  // a bug is not swallowed, even here
    } catch (const KVException&) {
        // The process is ending and every change was stored when it was made.
    }
}

// The stationery stays empty when there is no directory factory, no templates folder or no file of
// that name.
void KVAppPrefs::FindDefaultStationery() {
    if (!KVDirectoryFactory::TryGetInstance()) return;
    const KVDirectory templates = KVDirectoryFactory::GetTemplatesDirectory();
    if (!templates.Exists()) return;
    for (KVDirectoryIterator it(templates, 1), end(templates); it != end; ++it) {
        if (it->IsFile() && it->GetName() == kDefaultStationeryName) {
            mDefaultStationery = KVFileSpec(it->GetDirectorySpec(), kDefaultStationeryName);
            return;
        }
    }
}

void KVAppPrefs::Load() {
    // A damaged record: what was read before the damage stays, the rest keeps its defaults.
    KVPrefsDataStore::LoadInstalled(*this, kRecordKey);
}

void KVAppPrefs::Read(KVIStream& stream) {
    for (const Field& field : kFields) std::visit(FieldReader{stream, mRecord, mPrinterConfig}, field);
    const auto preferences = KVPreferences::TryOpen();
    if (!preferences) return;
    // Asked first, so that without a stored value the stationery found at construction stands. The
    // local keeps the member untouched should the lookup throw.
    if (preferences->HasValue(KVPreferenceNames::kDefaultTemplate)) {
        KVFileSpec stationery;
        preferences->GetFileSpec(KVPreferenceNames::kDefaultTemplate, stationery);
        mDefaultStationery = stationery;
    }
    preferences->GetBool(KVPreferenceNames::kAltsShown, mAltsShown);
}

void KVAppPrefs::Write(KVOStream& stream) {
    for (const Field& field : kFields) std::visit(FieldWriter{stream, mRecord, mPrinterConfig}, field);
    auto preferences = KVPreferences::TryOpen();
    if (!preferences) return;
    if (!mDefaultStationery.IsEmpty())
        preferences->SetFileSpec(KVPreferenceNames::kDefaultTemplate, mDefaultStationery);
    preferences->SetBool(KVPreferenceNames::kAltsShown, mAltsShown);
}

void KVAppPrefs::Store() {
    if (KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance()) store->Save(*this, kRecordKey);
}

// Write takes its values from the members, so the field is set before Store is called. This serves
// mAltsShown too, which is no part of the record but is saved by the same Store.
void KVAppPrefs::Change(bool& field, bool on) {
    if (field == on) return;
    field = on;
    Store();
}

void KVAppPrefs::SetNamedKeyShortcuts(bool on) {
    Change(mRecord.namedKeyShortcuts, on);
}

void KVAppPrefs::SetStoryMapShown(bool on) {
    Change(mRecord.storyMapShown, on);
}

void KVAppPrefs::SetCopySupportFiles(bool on) {
    Change(mRecord.copySupportFiles, on);
}

void KVAppPrefs::SetCapitalize(bool on) {
    Change(mRecord.capitalize, on);
}

void KVAppPrefs::SetAltsShown(bool on) {
    Change(mAltsShown, on);
}

void KVAppPrefs::SetDefaultStationery(const KVFileSpec& stationery) {
    // Two empty specs count as equal whatever their comparison answers, so clearing an already
    // empty stationery stores nothing.
    if (stationery == mDefaultStationery || (stationery.IsEmpty() && mDefaultStationery.IsEmpty())) return;
    mDefaultStationery = stationery;
    Store();
}

bool KVAppPrefs::ToggleAltsShown() {
    // Saved first because the setter overwrites the member, and the event name depends on the old
    // state.
    const bool wasShown = mAltsShown;
    SetAltsShown(!wasShown);
    KVUsageAnalytics::TrackEvent(wasShown ? "HideAlts" : "ShowAlts", "", "");
    return mAltsShown;
}

bool KVAppPrefs::IsNightMode() {
    return KVThemes::GetThemes().GetCurrentThemeName() != KVThemes::kFileMode;
}

void KVAppPrefs::SetNightMode(bool on) {
    // Set before the notification goes out, so that observers asking for the current theme get the
    // new one.
    KVThemes::GetThemes().SetCurrentTheme(on ? KVThemes::kNightMode : KVThemes::kFileMode);
    KVNotificationCenter::GetInstance().PostNotification(kThemeChanged);
    KVUsageAnalytics::TrackEvent(on ? "NightModeOn" : "NightModeOff", "", "");
}

// Answers 64 when the preferences cannot be opened, and also for a stored 0 or -5. The result is
// therefore at least 1, which the unsigned cast in ApplyUndoHistoryBounds relies on.
std::int32_t KVAppPrefs::GetUndoHistoryMegabytes() {
    std::int32_t megabytes = kDefaultUndoHistoryMegabytes;
    if (const auto preferences = KVPreferences::TryOpen())
        preferences->GetInt(kUndoHistoryMegabytes, megabytes);
    return megabytes >= 1 ? megabytes : kDefaultUndoHistoryMegabytes;
}

// Stores the number as given; the lower bound is applied on reading, so a 0 is saved but read back
// as 64. The undo manager learns of a new value only through ApplyUndoHistoryBounds.
void KVAppPrefs::SetUndoHistoryMegabytes(std::int32_t megabytes) {
    if (auto preferences = KVPreferences::TryOpen()) preferences->SetInt(kUndoHistoryMegabytes, megabytes);
}

void KVAppPrefs::ApplyUndoHistoryBounds() {
    constexpr std::uint64_t kMegabyte = 1024 * 1024;
    // The product is formed in 64 bits: 64 megabytes give 67108864 bytes, and 4096 would give
    // 4294967296, which 32 bits cannot hold.
    KVUndoMgr::SetDefaultLimits(static_cast<std::uint64_t>(GetUndoHistoryMegabytes()) * kMegabyte,
                                kUndoHistorySteps);
}

bool KVAppPrefs::GetNavigationKeysMimicWord() {
    return KVPreferences::GetInstalledBool(kNavigationKeysMimicWord, true);
}

void KVAppPrefs::SetNavigationKeysMimicWord(bool on) {
    KVPreferences::SetInstalledBool(kNavigationKeysMimicWord, on);
}

bool KVAppPrefs::GetUseSpeechCommands() {
    return KVPreferences::GetInstalledBool(kUseSpeechCommands, true);
}

void KVAppPrefs::SetUseSpeechCommands(bool on) {
    KVPreferences::SetInstalledBool(kUseSpeechCommands, on);
}

bool KVAppPrefs::GetReopenWorkspace() {
    return KVPreferences::GetInstalledBool(kWorkspace, true);
}

void KVAppPrefs::SetReopenWorkspace(bool on) {
    KVPreferences::SetInstalledBool(kWorkspace, on);
}

// A getter with a side effect: with true in the updater and false stored, it switches the updater
// off and returns false. Without preferences or a stored value, the updater's own setting is the
// answer.
bool KVAppPrefs::GetAutomaticallyCheckForUpdates() {
    KVSoftwareUpdater& updater = KVSoftwareUpdater::GetInstance();
    const bool current = updater.GetAutomaticallyChecksForUpdates();
    const auto preferences = KVPreferences::TryOpen();
    if (!preferences || !preferences->HasValue(kAutomaticallyCheckForUpdates)) return current;
    bool stored = current;
    preferences->GetBool(kAutomaticallyCheckForUpdates, stored);
    if (stored != current) updater.SetAutomaticallyChecksForUpdates(stored);
    return stored;
}

void KVAppPrefs::SetAutomaticallyCheckForUpdates(bool on) {
    KVSoftwareUpdater::GetInstance().SetAutomaticallyChecksForUpdates(on);
    // A stored preference has to follow, because the getter lets it win: left at the old value, it
    // would undo this change at the next read.
    auto preferences = KVPreferences::TryOpen();
    if (preferences && preferences->HasValue(kAutomaticallyCheckForUpdates))
        preferences->SetBool(kAutomaticallyCheckForUpdates, on);
}
