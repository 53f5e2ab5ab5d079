/*
 * Puts a preferences store in memory behind the global store instance and fills it with one binary
 * record. StoreRecord builds the record object and saves it through that instance; the record's
 * Write puts out its fields in order. The global instance owns the store, and this object keeps
 * only a plain pointer to it, which is usable only while that store stays installed.
 */
#include "tests/FolioText/support/FTAppPreferencesStore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObject.h"

namespace FolioTesting {

namespace {

class PrinterConfig : public KVStreamObject {
public:
    // bodyBytes must not be negative, as the cast to an unsigned size would make it huge. Zero
    // gives an empty body.
    explicit PrinterConfig(int bodyBytes) : mBody(static_cast<std::size_t>(bodyBytes), 0x5A) {}
    void Read(KVIStream&) override {}
    void Write(KVOStream& stream) override {
        stream.WriteBytes(mBody.data(), static_cast<int>(mBody.size()));
    }

private:
    std::vector<std::uint8_t> mBody;
};

// The record's fields in stored order, with the application's defaults.
class AppPreferencesRecord : public KVStreamObject {
public:
    AppPreferencesRecord(bool capitalize, int fields, int printerBodyBytes)
        : mCapitalize(capitalize), mFields(fields), mPrinter(printerBodyBytes) {}
    void Read(KVIStream&) override {}
    // Runs a list of one-field writers so that the record can stop between fields. The switch is
    // the 16th entry: with 15 fields it is left out, with 16 it comes last.
    void Write(KVOStream& stream) override {
        const std::uint8_t reserved[12] = {};
        // The order and the types of the entries are the stored layout. They capture by reference,
        // so they must run before this call returns.
        const std::vector<std::function<void()>> writers = {
            [&] { stream << std::int32_t{4}; },
            [&] { stream << true; },
            [&] { stream << false; },
            [&] { stream << std::int32_t{5}; },
            [&] { stream << true; },
            [&] { stream << true; },
            [&] { stream << std::int32_t{1000}; },
            [&] { stream << true; },
            [&] { stream << true; },
            [&] { stream << true; },
            [&] { stream << false; },
            [&] { stream.WriteObject(mPrinter); },
            [&] { stream << std::int32_t{0}; },
            [&] { stream << true; },
            [&] { stream << false; },
            [&] { stream << mCapitalize; },
            [&] { stream << true; },
            [&] { stream << true; },
            [&] { stream << std::int32_t{0}; },
            [&] { stream << std::int32_t{0}; },
            [&] { stream << true; },
            [&] { stream.WriteBytes(reserved, 4); },
            [&] { stream.WriteBytes(reserved, 8); },
        };
        // A count above 23 writes all 23 fields; zero or less writes none.
        for (int i = 0; i < mFields && i < static_cast<int>(writers.size()); ++i)
            writers[static_cast<std::size_t>(i)]();
    }

private:
    bool mCapitalize;
    int mFields;
    PrinterConfig mPrinter;
};

}  // namespace

// A missing key leaves `out` as it was.
bool FTMemoryPrefsDataStore::GetData(const std::string& key, Bytes& out) const {
    const auto found = records.find(key);
    if (found == records.end()) return false;
    out = found->second;
    return true;
}

FTAppPreferencesStore::FTAppPreferencesStore() {
    auto store = std::make_unique<FTMemoryPrefsDataStore>();
    // Taken before the move below, which leaves the unique pointer null.
    mStore = store.get();
    KVPrefsDataStore::SetInstance(std::move(store));
}

FTAppPreferencesStore::~FTAppPreferencesStore() {
    KVPrefsDataStore::Reset();
}

void FTAppPreferencesStore::StoreRecord(bool capitalize, int fields, int printerBodyBytes) {
    AppPreferencesRecord record(capitalize, fields, printerBodyBytes);
    KVPrefsDataStore::GetInstance().Save(record, "AppP");
}

}  // namespace FolioTesting
