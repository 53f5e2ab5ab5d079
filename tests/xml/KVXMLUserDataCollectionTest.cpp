// Tests of the XML user-data collection and its installation as the documents' collection.
#include <gtest/gtest.h>

#include "Common/Document/KVUserDataCollection.h"
#include "xml/KVXMLUserDataCollection.h"

TEST(KVXMLUserDataCollectionTest, EntriesKeepTheirFirstOrderAndLatestValue) {
    KVXMLUserDataCollection data;
    data.SetValue("Writer", "A");
    data.SetValue("Draft", "2");
    data.SetValue("Writer", "B");
    EXPECT_EQ(data.GetNames(), (std::vector<std::string>{"Writer", "Draft"}));
    EXPECT_EQ(data.GetValue("Writer"), "B");
    EXPECT_FALSE(data.Contains("Other"));
    EXPECT_TRUE(data.Remove("Writer"));
    EXPECT_FALSE(data.Remove("Writer"));
    EXPECT_EQ(data.GetCount(), 1u);
    data.Clear();
    EXPECT_EQ(data.GetCount(), 0u);
}

TEST(KVXMLUserDataCollectionTest, InstallMakesNewCollectionsXMLCollections) {
    KVXMLUserDataCollection::Install();
    auto made = KVUserDataCollection::Create();
    EXPECT_NE(dynamic_cast<KVXMLUserDataCollection*>(made.get()), nullptr);
    KVUserDataCollection::SetFactory({});
    EXPECT_EQ(dynamic_cast<KVXMLUserDataCollection*>(KVUserDataCollection::Create().get()), nullptr);
}
