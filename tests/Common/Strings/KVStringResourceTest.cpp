/*
 * Runs KVStringResource against a fake factory instead of a platform string table. Constructing a
 * resource from an id asks the installed factory for an implementation, and that implementation
 * looks the text up in the State owned by the fixture. The tests change this State or read its
 * counters to see when a text is fetched and when an implementation is made. The factory is
 * installed before a fixture test and reset after it, and the last test runs with none installed.
 */
#include "Common/Strings/KVStringResource.h"

#include <map>

#include <gtest/gtest.h>

#include "Common/Strings/KVStringResourceFactory.h"

namespace {

// A factory whose resources read a shared table at the moment they are asked, and count the
// implementations made and the texts fetched.
class FakeStringResourceFactory : public KVStringResourceFactory {
public:
    struct State {
        std::map<int, std::string> texts;
        int created = 0;
        int fetched = 0;
    };

    explicit FakeStringResourceFactory(State& state) : mState(state) {}

    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        ++mState.created;
        // The resource gets a reference to the State rather than a copy of its text, so a table
        // edit made after this call still shows up.
        return std::make_unique<Resource>(id, mState);
    }

private:
    class Resource : public KVStringResourceImp {
    public:
        Resource(std::int32_t id, State& state) : KVStringResourceImp(id), mState(state) {}
        std::string GetString() const override {
            ++mState.fetched;
            // An unknown id answers the empty string. Using find leaves the table as it was, where
            // operator[] would add an entry.
            auto it = mState.texts.find(GetID());
            return it == mState.texts.end() ? std::string() : it->second;
        }

    private:
        State& mState;
    };

    State& mState;
};

class KVStringResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ids 3 and 65023 carry the same text on purpose, for the test that compares resources by
        // text.
        mState.texts = {{65023, "Automatic Save"}, {65031, "Save All"}, {3, "Automatic Save"}};
        KVStringResourceFactory::SetInstance(std::make_unique<FakeStringResourceFactory>(mState));
    }
    // The factory refers to mState, so it is uninstalled here, before the fixture and its State
    // are destroyed.
    void TearDown() override { KVStringResourceFactory::Reset(); }

    FakeStringResourceFactory::State mState;
};

TEST_F(KVStringResourceTest, GetStringAndConversionAnswerTheIdsText) {
    const KVStringResource resource(65031);
    EXPECT_EQ(resource.GetString(), "Save All");
    EXPECT_EQ(static_cast<std::string>(resource), "Save All");
    EXPECT_EQ(KVStringResource(12345).GetString(), "");
}

TEST_F(KVStringResourceTest, TextIsFetchedAnewOnEveryCall) {
    const KVStringResource resource(65031);
    EXPECT_EQ(resource.GetString(), "Save All");
    mState.texts[65031] = "Save Everything";
    EXPECT_EQ(resource.GetString(), "Save Everything");
    EXPECT_EQ(mState.fetched, 2);
}

TEST_F(KVStringResourceTest, ComparisonsFetchTheTextOnceAndCompareBytes) {
    const KVStringResource resource(65023);
    EXPECT_TRUE(resource == std::string("Automatic Save"));
    EXPECT_TRUE(std::string("Automatic Save") == resource);
    EXPECT_FALSE(resource != std::string("Automatic Save"));
    EXPECT_FALSE(std::string("Automatic Save") != resource);
    EXPECT_TRUE(resource != std::string("automatic save"));
    EXPECT_TRUE(std::string("Automatic Save ") != resource);
    // Six comparisons make six fetches: one each, whichever side the resource stands on and
    // whether == or != is used.
    EXPECT_EQ(mState.fetched, 6);
}

TEST_F(KVStringResourceTest, ResourcesWithDifferentIdsCompareByText) {
    EXPECT_EQ(KVStringResource(3).GetString(), KVStringResource(65023).GetString());
    // Id 999 is not in the table, so its text is empty and equals an empty string.
    EXPECT_TRUE(std::string() == KVStringResource(999));
    EXPECT_TRUE(KVStringResource(999) == std::string());
}

TEST_F(KVStringResourceTest, CopiesShareTheImplementation) {
    const KVStringResource original(65031);
    KVStringResource copy = original;
    KVStringResource assigned(65023);
    assigned = original;
    // The two constructions from ids count; the copy and the assignment ask the factory for
    // nothing.
    EXPECT_EQ(mState.created, 2);
    EXPECT_EQ(copy.GetString(), "Save All");
    EXPECT_EQ(assigned.GetString(), original.GetString());
}

// A plain TEST, since the fixture's SetUp would install a factory. The Reset also clears one left
// by other tests in the process.
TEST(KVStringResourceWithoutFactoryTest, ThrowsAClearError) {
    KVStringResourceFactory::Reset();
    EXPECT_THROW(KVStringResource(65031), KVException);
}

}  // namespace
