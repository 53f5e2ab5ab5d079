// Outside data through every importer: seeded random bytes, cut and damaged fixtures never crash
// an importer, and each one either reads its file to the end or stops short of it.
#include <gtest/gtest.h>

#include <unicode/utf8.h>

#include <iterator>
#include <random>

#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Rich/KVRTText.h"
#include "interchange/Import/KVFileConverterImportObject.h"
#include "interchange/Import/KVRTFImportObject.h"
#include "interchange/Import/KVTextCleaner.h"
#include "interchange/Import/KVTextImportObject.h"
#include "tests/interchange/support/ICFixture.h"

namespace {

using InterchangeTesting::ICFixture;

class KVImportOutsideDataTest : public ICFixture {
protected:
    // Feeds the bytes to one importer type. Any importer built from a text, a stream and a file
    // name fits; the RTF test below writes its runs out because its target varies.
    template <typename Importer>
    void Run(const std::string& bytes) {
        // The fixture's text is shared by all the runs of a test, so it is emptied first and no
        // importer starts from the leavings of another.
        mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        Importer importer(mText, &stream, "Outside.txt");
        importer.RunImport();
        // The text importers read every file to its end; the converter may refuse one.
        if (!std::is_same_v<Importer, KVFileConverterImportObject>) {
            EXPECT_TRUE(importer.IsComplete());
        }
    }
};

TEST_F(KVImportOutsideDataTest, SeededRandomAndCutInputsNeverCrashAnImporter) {
    // A fixed seed gives the same inputs on each run, so the round number in a failure's trace is
    // enough to find its bytes again.
    std::mt19937 random(20270102);
    // Two text chunks, then plain screenplay lines where a further chunk would begin, so one
    // fixture serves both the converter and the text importers. The first length, 8, is the
    // four-byte number and "Hi." with its return; the second, 7, is the number and "BOB". The
    // literal is split before BOB because the B would otherwise be read as another hex digit of
    // \x03.
    static const char kFixture[] =
        "FCF2\0\0\0\x01\0\0\0\0\0\0\0\0\0\0\0\0FTXT\0\0\0\x08\0\0\0\x05Hi.\rFTXT\0\0\0\x07\0\0\0\x03"
        "BOB12 INT. HOUSE - DAY 12\r\n\r\nANNA\r\n(beat)\r\nHello.\r\n";
    // The length is given because the fixture holds zero bytes: built from the pointer alone, the
    // string would end after the first four characters. The one byte taken off is the literal's
    // terminator.
    const std::string fixture(kFixture, sizeof kFixture - 1);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // The added 1 lets the cut fall anywhere from an empty string to the whole fixture.
        std::string bytes = fixture.substr(0, random() % (fixture.size() + 1));
        const int changes = static_cast<int>(random() % 8);
        // The emptiness check comes before the modulo in the body, which would otherwise divide by
        // zero when the cut left nothing.
        for (int k = 0; k < changes && !bytes.empty(); ++k)
            bytes[random() % bytes.size()] = static_cast<char>(random());
        // Up to 2999 further bytes, about three in four of them ASCII and the rest of any value,
        // so that readable runs and broken UTF-8 are mixed.
        const std::size_t noise = random() % 3000;
        for (std::size_t k = 0; k < noise; ++k)
            bytes += static_cast<char>(random() % 4 ? random() % 128 : random());
        Run<KVFileConverterImportObject>(bytes);
        Run<KVTextImportObject>(bytes);
        Run<KVTextCleaner>(bytes);
    }
}

// RTF cut and damaged anywhere, with random control words, groups and escapes, into a script, a
// text document and plain text: each file is read to its end or refused for its first byte.
TEST_F(KVImportOutsideDataTest, SeededRandomRTFNeverCrashesTheRTFReader) {
    std::mt19937 random(20270103);
    const std::string fixture =
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Times;}}{\\stylesheet{\\s1 Dialog;}}"
        "\\pard\\plain\\s1\\qc\\fs40\\li720\\ri360 {\\b Hi}\\'e0\\u-10179?\\u-8704?\\uc2\\u8364??{\\*\\x y}"
        "{\\field{\\fldrslt 1}}\\par\\line\\tab\\emdash}";
    const char* pieces[] = {
        "{",   "}",   "\\",   "\\'",  "\\u", "\\uc",       "\\par", "\\*",  "\\fonttbl", "\\stylesheet",
        "\\s", "\\f", "\\fs", "\\ri", "-",   "9999999999", ";",     "\r\n", "\\u-1"};
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        std::string bytes = fixture.substr(0, random() % (fixture.size() + 1));
        const int changes = static_cast<int>(random() % 12);
        for (int k = 0; k < changes; ++k) {
            // An empty string has no position to draw, so 0 is used. Inserting there is valid,
            // while the overwriting branch checks for emptiness itself.
            const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
            if (random() % 2)
                bytes.insert(at, pieces[random() % std::size(pieces)]);
            else if (!bytes.empty())
                bytes[at] = static_cast<char>(random());
        }
        // Worked out after the damage, since an insertion or overwrite at position 0 can change
        // the first byte. Damage further in must not make the reader refuse the file.
        const bool refused = bytes.empty() || bytes[0] != '{';
        {
            mText->SetText(KVString(""), KVRangeSpec(0, mText->GetTextLength()));
            KVMemObject block = BlockOf(bytes);
            KVIStream stream(block);
            KVRTFImportObject importer(mText, &stream, "Outside.rtf");
            importer.RunImport();
            EXPECT_EQ(!refused, importer.IsComplete());
        }
        {
            KVRTText text;
            KVMemObject block = BlockOf(bytes);
            KVIStream stream(block);
            KVRTFImportObject importer(&text, &stream, "Outside.rtf");
            importer.RunImport();
            EXPECT_EQ(!refused, importer.IsComplete());
        }
        {
            // Each target gets a block and a stream of its own, so each read starts at the first
            // byte.
            std::string plain;
            KVMemObject block = BlockOf(bytes);
            KVIStream stream(block);
            KVRTFImportObject importer(&plain, &stream, "Outside.rtf");
            importer.RunImport();
            EXPECT_EQ(!refused, importer.IsComplete());
            // The text is well-formed UTF-8 whatever the bytes.
            std::int32_t i = 0;
            const auto length = static_cast<std::int32_t>(plain.size());
            while (i < length) {
                UChar32 c = 0;
                U8_NEXT(reinterpret_cast<const std::uint8_t*>(plain.data()), i, length, c);
                EXPECT_GE(c, 0);
            }
        }
    }
}

}  // namespace
