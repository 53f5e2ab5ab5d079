// The file-kind table both ways: extensions, kinds and type codes.
#include "Common/Files/KVFileKindTable.h"

#include <gtest/gtest.h>

#include <string>

#include "Common/Files/KVFileKind.h"
#include "Common/Files/KVFileSystemFactory.h"

namespace {

// An empty string marks a direction that has no entry, and the tests take another path for it.
struct KindRow {
    int kind;
    const char* extension;  // the kind's own extension ("" for none)
    const char* typeCode;   // "" for none
};

const KindRow kRows[] = {
    {0, "kvav", "KVav"},   {1, "kvavt", "KVat"}, {2, "xav", "XVpG"},   {3, "xavt", "XTpG"},
    {4, "av", "AVpG"},     {5, "kvr", "KVpG"},   {6, "kvx", ""},       {7, "", "KVSc"},
    {9, "kvxt", ""},       {10, "kvt", "sDpG"},  {11, "key", "KEY "},  {12, "kth", "KTH "},
    {13, "kvict", "DICT"}, {14, "phn", "PHON"},  {15, "lex", "LEX "},  {16, "kvdct", "UDCT"},
    {18, "ths", "THES"},   {19, "fcf", "FCF2"},  {20, "rtf", "RTF "},  {21, "txt", "TEXT"},
    {22, "html", "MSIE"},  {23, "pdf", "PDF "},  {26, "suit", "FFIL"}, {27, "gif", "GIF "},
    {28, "jpg", "JPG "},   {29, "png", "PNG "},
};

const KVFileKindTable& Table() {
    return KVFileKindTable::Get();
}

}  // namespace

// Reads each row forwards from kind to extension and then back again.
TEST(KVFileKindTableTest, ExtensionsAndKindsBothWays) {
    for (const KindRow& row : kRows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(row.extension, KVFileSystemFactory::GetExtension(row.kind));
        // The empty extension cannot lead back to a kind; looking it up answers 30.
        if (*row.extension) {
            EXPECT_EQ(row.kind, KVFileSystemFactory::GetFileKind(row.extension));
        }
    }
    // A second spelling is accepted on the way in, while kind 28 still reports "jpg" as its own
    // extension.
    EXPECT_EQ(28, KVFileSystemFactory::GetFileKind("jpeg"));
}

// The way back is not a full mirror: kinds 0 and 1 have codes of their own, but looking these
// codes up gives the unknown kind.
TEST(KVFileKindTableTest, TypeCodesBothWays) {
    for (const KindRow& row : kRows) {
        SCOPED_TRACE(row.kind);
        const std::string code = row.typeCode;
        EXPECT_EQ(code, Table().GetTypeCodeText(row.kind));
        if (code.empty()) {
            // A kind without a code answers the number 30, the same value that stands for an
            // unknown kind, while its code text is empty.
            EXPECT_EQ(30, Table().GetTypeCode(row.kind));
            continue;
        }
        EXPECT_EQ(KVFileKindTable::PackCode(code), Table().GetTypeCode(row.kind));
        // The codes of kinds 0 and 1 lead nowhere.
        const int expected = row.kind <= 1 ? KVFileKind::kUnknown : row.kind;
        EXPECT_EQ(expected, Table().GetKindForTypeCode(KVFileKindTable::PackCode(code)));
    }
}

// Kind numbers outside the table, negative ones included, give an empty extension instead of
// failing. Kind 7 is among them because it has a type code but no extension.
TEST(KVFileKindTableTest, MissesAnswerUnknownOrEmpty) {
    for (int kind : {7, 8, 17, 24, 25, 30, 31, -1, 99}) {
        EXPECT_EQ("", KVFileSystemFactory::GetExtension(kind)) << kind;
    }
    // This lookup matches exactly, so capitals, a leading dot or a trailing space all miss. Only
    // GetKindOfPath lowers the case first.
    for (const char* extension : {"JPEG", "Txt", "", ".txt", "doc", "kvx "}) {
        EXPECT_EQ(30, KVFileSystemFactory::GetFileKind(extension)) << extension;
    }
    // Three letters pack to 0x54455800, which differs from the 0x54455854 of "TEXT" in the last
    // byte.
    EXPECT_EQ(30, Table().GetKindForTypeCode(KVFileKindTable::PackCode("TEX")));
    EXPECT_EQ(30, Table().GetTypeCode(8));
}

// The first byte lands in the highest position: 'T' 0x54, 'E' 0x45, 'X' 0x58, 'T' 0x54. Text past
// four bytes is ignored, so the long type name packs as "publ", and a short text is filled with
// zeros on the right.
TEST(KVFileKindTableTest, PackCodeIsBigEndianWithZeroPadding) {
    EXPECT_EQ(0x54455854, KVFileKindTable::PackCode("TEXT"));
    EXPECT_EQ(0x7075626C, KVFileKindTable::PackCode("public.utf8-plain-text"));
    EXPECT_EQ(0x41420000, KVFileKindTable::PackCode("AB"));
    // A first byte above 0x7F sets the sign bit, so the packed code is negative and the expected
    // value needs the cast.
    EXPECT_EQ(static_cast<std::int32_t>(0xA7000000u), KVFileKindTable::PackCode("\xA7"));
}

// A dot counts only in the last step of the path, with both slash and backslash as separators, so
// "/a/b.d/file" has no extension. "/x/.txt" is nevertheless taken as a text file, since a name may
// begin with its extension's dot.
TEST(KVFileKindTableTest, KindOfPathLowersTheExtension) {
    struct Case {
        const char* path;
        int kind;
    };
    const Case cases[] = {
        {"/a/b/photo.JPEG", 28}, {"script.kvx", 6},
        {"Notes.TXT", 21},       {"/a/b/noextension", 30},
        {"/a/b.d/file", 30},     {"/a/b.d\\file", 30},
        {"archive.tar.gz", 30},  {"trailingdot.", 30},
        {"/x/.txt", 21},         {"", 30},
    };
    for (const Case& c : cases) EXPECT_EQ(c.kind, Table().GetKindOfPath(c.path)) << c.path;
}

// Order is part of the result, and "jpeg" is listed beside "jpg" although both lead to kind 28.
TEST(KVFileKindTableTest, ImageExtensionsInOrder) {
    const std::vector<std::string> expected = {"gif", "jpg", "jpeg", "png"};
    EXPECT_EQ(expected, KVFileSystemFactory::GetImageExtensions());
}
