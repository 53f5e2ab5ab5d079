#pragma once
// A preferences factory whose stores hold Booleans only, in one map the test reads and fills.

#include <map>
#include <memory>
#include <string>

#include "Common/Prefs/KVPreferencesFactory.h"

namespace kvtest {

class BoolPreferencesFactory : public KVPreferencesFactory {
public:
    using Values = std::map<std::string, bool>;

    explicit BoolPreferencesFactory(std::string domain,
                                    std::shared_ptr<Values> values = std::make_shared<Values>());
    std::unique_ptr<KVPreferenceImp> CreatePreference() const override;
    std::string GetDomain() const override { return mDomain; }
    // The values every store of this factory reads and writes.
    const std::shared_ptr<Values>& GetValues() const { return mValues; }

private:
    std::string mDomain;
    std::shared_ptr<Values> mValues;
};

// A BoolPreferencesFactory over `values` as the process's preferences for the life of the object;
// at its end the factory that was there before is back, so that no later test reads or writes the
// test's values. A fixture declares it before the windows it makes, which read their preferences
// when they are made and write them as they close.
class BoolPreferencesInstalled {
public:
    BoolPreferencesInstalled(std::string domain, std::shared_ptr<BoolPreferencesFactory::Values> values);
    ~BoolPreferencesInstalled();
    BoolPreferencesInstalled(const BoolPreferencesInstalled&) = delete;
    BoolPreferencesInstalled& operator=(const BoolPreferencesInstalled&) = delete;

private:
    std::unique_ptr<KVPreferencesFactory> mPrevious;
};

}  // namespace kvtest
