/*
 * Keeps the print options in memory and moves them to and from the data store as one stream
 * record. A single table of member pointers drives both reading and writing, so the two agree on
 * the order. Setters change memory only, and a change reaches the store when Save is called. The
 * format assistant switches bypass the record.
 */
#include "Common/Print/KVPrintPrefs.h"

#include <optional>
#include <variant>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"

class KVPrintPrefs::Record : public KVStreamObject {
public:
    explicit Record(KVPrintPrefs& prefs) : mPrefs(prefs) {}

    // Reads into a copy first, so damage part way changes nothing.
    void Read(KVIStream& stream) override {
        KVPrintPrefs read = mPrefs;
        // The variant holds each member's type, so visit picks the matching stream operator for
        // bool, int or string.
        for (const Field& field : kFields) std::visit([&](auto member) { stream >> read.*member; }, field);
        // A stored 3 is above kEvenPages (2) and becomes kAllPages (0).
        if (read.mPrintWhichPages < kAllPages || read.mPrintWhichPages > kEvenPages)
            read.mPrintWhichPages = kAllPages;
        // Here 3 is still valid, while 4 or -1 becomes kEntireScript.
        if (read.mPrintRevisionSet < kEntireScript || read.mPrintRevisionSet > kUnrevisedPages)
            read.mPrintRevisionSet = kEntireScript;
        // Reached only if no read threw. The fields outside the table came from mPrefs with the
        // copy, so they keep their values.
        mPrefs = read;
    }

    void Write(KVOStream& stream) override {
        // No names or tags are written here, so reordering or retyping the table would make
        // existing records read wrongly.
        for (const Field& field : kFields) std::visit([&](auto member) { stream << mPrefs.*member; }, field);
    }

private:
    using Field = std::variant<bool KVPrintPrefs::*, int KVPrintPrefs::*, std::string KVPrintPrefs::*>;

    // The stored fields in their stored order; the in-memory ones are not listed.
    static constexpr Field kFields[] = {
        &KVPrintPrefs::mPrintBackwards,      &KVPrintPrefs::mPrintColoredRevisions,
        &KVPrintPrefs::mPrintWhichPages,     &KVPrintPrefs::mPrintRevisionSet,
        &KVPrintPrefs::mPrintTitlePage,      &KVPrintPrefs::mPrintColoredText,
        &KVPrintPrefs::mPrintCharacterSides,
    };

    KVPrintPrefs& mPrefs;
};

KVPrintPrefs& KVPrintPrefs::GetInstance() {
    // If loading throws, the static stays unset and the next call tries again.
    static KVPrintPrefs prefs = [] {
        KVPrintPrefs loaded;
        loaded.Load();
        return loaded;
    }();
    return prefs;
}

bool KVPrintPrefs::GetRunFormatAssistant() {
    return KVPreferences::GetInstalledBool(kRunFormatAssistant, true);
}

void KVPrintPrefs::SetRunFormatAssistant(bool on) {
    KVPreferences::SetInstalledBool(kRunFormatAssistant, on);
}

bool KVPrintPrefs::GetRunFormatAssistantAsk() {
    return KVPreferences::GetInstalledBool(kRunFormatAssistantAsk, true);
}

void KVPrintPrefs::SetRunFormatAssistantAsk(bool on) {
    KVPreferences::SetInstalledBool(kRunFormatAssistantAsk, on);
}

void KVPrintPrefs::Load() {
    // A damaged record: the record read into a copy, so every field is as it was.
    Record record(*this);
    KVPrefsDataStore::LoadInstalled(record, kRecordKey);
}

void KVPrintPrefs::Save() const {
    KVPrefsDataStore* store = KVPrefsDataStore::TryGetInstance();
    if (!store) return;
    // Record needs a non-const reference, which this const method can only give to a copy.
    KVPrintPrefs saved = *this;
    Record record(saved);
    store->Save(record, kRecordKey);
}

void KVPrintPrefs::Reset() {
    *this = KVPrintPrefs();
}
