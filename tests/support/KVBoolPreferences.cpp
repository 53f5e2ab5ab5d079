/*
 * Serves Boolean preferences from one shared map. The installed factory makes stores that all hold
 * that same map, so a value written through one store is seen by the others and by the test. The
 * map lives as long as any holder does, even after the previous factory is back.
 */
#include "tests/support/KVBoolPreferences.h"

#include <utility>

#include "Common/Prefs/KVPreferenceImp.h"

namespace kvtest {
namespace {

// Only Booleans are kept: setters of other kinds drop their value, and getters of other kinds
// leave the caller's output as it was.
class BoolPreferences : public KVPreferenceImp {
public:
    explicit BoolPreferences(std::shared_ptr<std::map<std::string, bool>> values)
        : mValues(std::move(values)) {}
    void GetDirectorySpec(const std::string&, KVDirectorySpec&) const override {}
    void GetFileSpec(const std::string&, KVFileSpec&) const override {}
    void GetBool(const std::string& key, bool& out) const override {
        // A missing key leaves `out` untouched, so a default the caller put there beforehand
        // stands.
        if (auto it = mValues->find(key); it != mValues->end()) out = it->second;
    }
    void GetColor(const std::string&, KVColor&) const override {}
    void GetRect(const std::string&, KVGenericRect<int>&) const override {}
    void GetInt(const std::string&, std::int32_t&) const override {}
    void GetString(const std::string&, std::string&) const override {}
    void GetDictionary(const std::string&, KVPreferenceDictionary&) const override {}
    void GetUInt64(const std::string&, std::uint64_t&) const override {}
    void GetWindowFrame(const std::string&, KVGenericRect<int>&) const override {}
    // Looks at Booleans alone, so a key given only to SetString still counts as absent.
    bool HasValue(const std::string& key) const override { return mValues->count(key) != 0; }
    void SetString(const std::string&, const std::string&) override {}
    void SetDirectorySpec(const std::string&, const KVDirectorySpec&) override {}
    void SetFileSpec(const std::string&, const KVFileSpec&) override {}
    void SetBool(const std::string& key, bool value) override { (*mValues)[key] = value; }
    void SetColor(const std::string&, const KVColor&) override {}
    void SetRect(const std::string&, const KVGenericRect<int>&) override {}
    void SetInt(const std::string&, std::int32_t) override {}
    void SetDictionary(const std::string&, const KVPreferenceDictionary&) override {}
    void SetUInt64(const std::string&, std::uint64_t) override {}
    void SetWindowFrame(const std::string&, const KVGenericRect<int>&) override {}
    void RemoveValue(const std::string& key) override { mValues->erase(key); }

private:
    std::shared_ptr<std::map<std::string, bool>> mValues;
};

}  // namespace

// `values` must not be null, as the stores use the map without checking.
BoolPreferencesFactory::BoolPreferencesFactory(std::string domain, std::shared_ptr<Values> values)
    : mDomain(std::move(domain)), mValues(std::move(values)) {}

std::unique_ptr<KVPreferenceImp> BoolPreferencesFactory::CreatePreference() const {
    return std::make_unique<BoolPreferences>(mValues);
}

// The exchange installs the new factory and hands back the old one in a single step, to be kept
// until the destructor.
BoolPreferencesInstalled::BoolPreferencesInstalled(std::string domain,
                                                   std::shared_ptr<BoolPreferencesFactory::Values> values)
    : mPrevious(KVPreferencesFactory::ExchangeInstance(
          std::make_unique<BoolPreferencesFactory>(std::move(domain), std::move(values)))) {}

BoolPreferencesInstalled::~BoolPreferencesInstalled() {
    // Nested installations must end in reverse order, since each puts back the factory it found.
    KVPreferencesFactory::SetInstance(std::move(mPrevious));
}

}  // namespace kvtest
