/*
 * Tests a scope object that reads a setting through a getter, sets a new value and puts the old
 * one back when it is destroyed. Getter and setter are template arguments, so one class serves any
 * matching pair of members. Recording the sets shows that the restore also runs during an
 * exception, happens once and nests correctly.
 */
#include "Common/Core/KVRestoreScope.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A setting that keeps every value it is given, so a test sees each set and its order.
class Setting {
public:
    int Get() const { return mValue; }
    void Set(int value) {
        mValue = value;
        mSets.push_back(value);
    }
    const std::vector<int>& Sets() const { return mSets; }

private:
    int mValue = 7;
    std::vector<int> mSets;
};

TEST(KVRestoreScopeTest, SetsForTheScopeAndRestoresAfterIt) {
    struct Case {
        const char* name;
        bool throws;
    };
    const Case cases[] = {{"ended normally", false}, {"ended by an exception", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Setting setting;
        try {
            const KVRestoreScope<&Setting::Get, &Setting::Set> scope(setting, 42);
            EXPECT_EQ(setting.Get(), 42);
            // Unwinding destroys the scope before the handler is entered, so the old value is back
            // by the time the checks below run.
            if (c.throws) throw std::runtime_error("leaves the scope");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(setting.Get(), 7);
        EXPECT_EQ(setting.Sets(), (std::vector<int>{42, 7}));
    }
}

TEST(KVRestoreScopeTest, NestedScopesRestoreInTurn) {
    Setting setting;
    {
        const KVRestoreScope<&Setting::Get, &Setting::Set> outer(setting, 1);
        {
            const KVRestoreScope<&Setting::Get, &Setting::Set> inner(setting, 2);
            EXPECT_EQ(setting.Get(), 2);
        }
        EXPECT_EQ(setting.Get(), 1);
    }
    // The inner scope restores the 1 it found, not the first value; the outer one then restores 7.
    EXPECT_EQ(setting.Sets(), (std::vector<int>{1, 2, 1, 7}));
}

// A setting whose getter answers a reference to what it holds.
struct Named {
    const std::string& GetName() const noexcept { return name; }
    void SetName(const std::string& value) { name = value; }
    std::string name = "before";
};

TEST(KVRestoreScopeTest, KeepsACopyOfAValueTheGetterReturnsByReference) {
    Named named;
    {
        // SetName overwrites the very string that GetName refers to. Had the scope kept the
        // reference, it would read "during" at the end and restore that.
        const KVRestoreScope<&Named::GetName, &Named::SetName> scope(named, "during");
        EXPECT_EQ(named.name, "during");
    }
    EXPECT_EQ(named.name, "before");
}

}  // namespace
