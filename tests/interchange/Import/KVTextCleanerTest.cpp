// Plain text into a text document: line ends made carriage returns, control characters removed,
// the byte-order mark skipped, and pieces cut inside a CR LF pair or a character read whole.
#include "interchange/Import/KVTextCleaner.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include "Common/Text/KVRangeSpec.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/interchange/support/ICFixture.h"

namespace {

using InterchangeTesting::ICFixture;

class KVTextCleanerTest : public ICFixture {
protected:
    std::string Clean(const std::string& bytes) {
        // The script text stands in for a text document's text: the cleaner only appends to it.
        mScript->GetElements() = KVElementList();
        mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVTextCleaner cleaner(mText, &stream, "Notes.txt");
        cleaner.RunImport();
        EXPECT_TRUE(cleaner.IsComplete());
        return ScriptTesting::ContentOf(*mText);
    }
};

TEST_F(KVTextCleanerTest, LineEndsBecomeCarriageReturnsAndControlsGo) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string text;
    };
    const std::vector<Case> cases{
        {"CR LF", "one\r\ntwo\r\n", "one\rtwo\r"},
        {"LF", "one\ntwo\n", "one\rtwo\r"},
        {"CR", "one\rtwo", "one\rtwo"},
        {"byte-order mark", "\xEF\xBB\xBFone", "one"},
        {"NUL and bell",
         std::string("a\0b\x07"
                     "c",
                     5),
         "abc"},
        {"form feed and tab", "a\fb\tc", "a\fb\tc"},
        {"Windows-1252", "caf\xE9", "caf\xC3\xA9"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, Clean(c.bytes));
    }
}

// Before, a CR LF pair cut by a piece's end gave two paragraph breaks, and a character cut by it
// was lost.
TEST_F(KVTextCleanerTest, APieceEndInsideAPairOrACharacterReadsAsWhole) {
    const std::string pair = std::string(KVTextCleaner::kPieceLength - 1, 'a') + "\r\nb";
    EXPECT_EQ(std::string(KVTextCleaner::kPieceLength - 1, 'a') + "\rb", Clean(pair));
    const std::string euro = std::string(KVTextCleaner::kPieceLength - 1, 'a') + "\xE2\x82\xAC" + "b";
    EXPECT_EQ(euro, Clean(euro));
}

// Each character stays exactly when ICU has it as white space or printing (line ends aside),
// whether it goes over in a run of ASCII or alone.
TEST_F(KVTextCleanerTest, ACharacterStaysWhenItIsWhiteSpaceOrPrinting) {
    std::vector<UChar32> characters;
    for (UChar32 c = 0; c < 0x80; ++c)
        if (c != '\n' && c != '\r') characters.push_back(c);
    for (UChar32 c :
         {0x85, 0xA0, 0xAD, 0x200B, 0x2028, 0x2029, 0x202E, 0xFEFF, 0xE000, 0xFFFD, 0x1F600, 0xE0001})
        characters.push_back(c);
    for (const bool inRun : {false, true}) {
        std::string text;
        std::string expected;
        for (const UChar32 c : characters) {
            std::string utf8;
            icu::UnicodeString(c).toUTF8String(utf8);
            const std::string around = inRun ? "ab" : "";
            text += around + utf8 + around;
            expected += around + (u_isUWhiteSpace(c) || u_isprint(c) ? utf8 : "") + around;
        }
        SCOPED_TRACE(inRun);
        bool afterCR = false;
        std::string cleaned;
        KVTextCleaner::CleanText(text, afterCR, cleaned);
        EXPECT_EQ(expected, cleaned);
    }
}

}  // namespace
