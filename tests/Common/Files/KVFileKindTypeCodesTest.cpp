// File kinds and type codes as clipboard types.
#include <gtest/gtest.h>

#include "Common/Files/KVFileSystemFactory.h"
#include "Common/UI/KVClipboardType.h"

#include <string>

// A clipboard type made from four characters and one made from the packed number 0x54455854 must
// lead to the same kind, and from there to the same extension.
TEST(KVFileKindTypeCodesTest, KindsAndTypesBothWays) {
    EXPECT_EQ("TEXT", std::string(KVFileSystemFactory::GetTypeCode(21).GetString()));
    EXPECT_EQ(21, KVFileSystemFactory::GetFileKindForType(KVClipboardType(std::string("TEXT"))));
    EXPECT_EQ(21, KVFileSystemFactory::GetFileKindForType(KVClipboardType(0x54455854)));
    EXPECT_EQ("txt", KVFileSystemFactory::GetExtensionForType(KVClipboardType(std::string("TEXT"))));
    EXPECT_EQ(28, KVFileSystemFactory::GetFileKindForType(KVClipboardType(std::string("JPG "))));
    EXPECT_EQ("jpg", KVFileSystemFactory::GetExtensionForType(KVClipboardType(std::string("JPG "))));
}

// Kinds 0 and 1 can be written out as types but not read back, so a type with either code gives
// kind 30 and an empty extension.
TEST(KVFileKindTypeCodesTest, CodesOfTheFirstKindsLeadNowhere) {
    EXPECT_EQ("KVav", std::string(KVFileSystemFactory::GetTypeCode(0).GetString()));
    EXPECT_EQ(30, KVFileSystemFactory::GetFileKindForType(KVClipboardType(std::string("KVav"))));
    EXPECT_EQ(30, KVFileSystemFactory::GetFileKindForType(KVClipboardType(std::string("KVat"))));
    EXPECT_EQ("", KVFileSystemFactory::GetExtensionForType(KVClipboardType(std::string("KVat"))));
}

// Kind 6 has no code of its own, so its type holds the bare number 30. Its string is then the
// decimal "30" and not four packed characters.
TEST(KVFileKindTypeCodesTest, MissingCodeIsThirty) {
    const KVClipboardType none = KVFileSystemFactory::GetTypeCode(6);
    EXPECT_EQ(30, none.GetTypeCode());
    EXPECT_EQ("30", std::string(none.GetString()));
    EXPECT_EQ(30, KVFileSystemFactory::GetFileKindForType(KVClipboardType(std::string("ABCD"))));
}
