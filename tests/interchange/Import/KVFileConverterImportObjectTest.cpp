// The converter stream read into a script: its chunks, its indented lines, damaged chunks
// refused with a message naming the file, and a cancel that opens nothing.
#include "interchange/Import/KVFileConverterImportObject.h"

#include <gtest/gtest.h>

#include "tests/interchange/support/ICFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using InterchangeTesting::ICFixture;
using ScriptTesting::SCParagraph;

// The four bytes of a value, highest first: 400 becomes 00 00 01 90. The braces build the string
// from four characters, so zero bytes are kept rather than ending it.
std::string Int32(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// Twenty bytes: the tag and four integers. Test data without it is read as indented lines instead
// of chunks.
std::string Header() {
    return "FCF2" + Int32(1) + Int32(0) + Int32(0) + Int32(0);
}

// The stored length counts the four bytes of the element number as well as the text, but neither
// the tag nor the length itself: "Hi." gives 7.
std::string TextChunk(std::uint32_t number, const std::string& text) {
    return "FTXT" + Int32(static_cast<std::uint32_t>(text.size() + 4)) + Int32(number) + text;
}

class KVFileConverterImportObjectTest : public ICFixture {
protected:
    // Runs the importer over the bytes; whether the stream was read to its end.
    bool Import(const std::string& bytes, std::string* failure = nullptr) {
        // Block, stream and importer are declared in the order they depend on one another, so they
        // are destroyed in reverse and none outlives what it reads from.
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        KVFileConverterImportObject importer(mText, &stream, "Pilot.fcf");
        importer.RunImport();
        // Copied whether or not the import succeeded, so the caller's string is overwritten in
        // both cases.
        if (failure) *failure = importer.GetFailure();
        return importer.IsComplete();
    }
};

TEST_F(KVFileConverterImportObjectTest, EachTextChunkIsAParagraphOfTheElementItsNumberNames) {
    struct Case {
        std::uint32_t number;
        KVElementTypeID type;
    };
    // Numbers 1 to 6 each have an element of their own. Zero, 9 and the largest 32-bit value have
    // none and must all come in as G instead of being refused.
    const std::vector<Case> cases{{1, SH}, {2, A}, {3, C}, {4, P},         {5, D},
                                  {6, T},  {0, G}, {9, G}, {0xFFFFFFFF, G}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The script is not cleared between cases, so the single paragraph expected below also
        // requires each import to replace what the one before it left.
        ASSERT_TRUE(Import(Header() + TextChunk(c.number, "Words here.")));
        EXPECT_EQ((std::vector<SCParagraph>{{"Words here.", c.type}}), Paragraphs());
    }
}

TEST_F(KVFileConverterImportObjectTest, ChunksMakeParagraphsInOrderAndOtherChunksAreSkipped) {
    // The skipped chunk has an odd length of 3 and the next tag follows at once, so a reader that
    // padded chunks to an even length would lose its place. The last chunk has no carriage return,
    // yet its text must still be a whole paragraph.
    const std::string bytes = Header() + TextChunk(1, "INT. HOUSE - DAY\r") + "JUNK" + Int32(3) + "abc" +
                              TextChunk(3, "ANNA\r") + TextChunk(5, "Hi.");
    ASSERT_TRUE(Import(bytes));
    EXPECT_EQ((std::vector<SCParagraph>{{"INT. HOUSE - DAY", SH}, {"ANNA", C}, {"Hi.", D}}), Paragraphs());
}

TEST_F(KVFileConverterImportObjectTest, WithoutTheHeaderLinesAreReadByTheirIndentation) {
    // One tab marks dialogue, two a parenthetical and three a character. Of BOB's four tabs only
    // three are taken off, so the fourth stays in the text. Ten spaces make a transition; with
    // nine, the words decide between heading and action, as they do with no indentation. The blank
    // lines at the end add no paragraph.
    const std::string bytes =
        "INT. HOUSE - DAY\r"
        "She waits.\r"
        "\t\t\tANNA\r"
        "\t\t(softly)\r"
        "\tHello there.\r"
        "          CUT TO:\r"
        "         EXT. ROAD\r"
        "         he runs\r"
        "\t\t\t\tBOB\r"
        "   \r"
        "\r";
    ASSERT_TRUE(Import(bytes));
    EXPECT_EQ((std::vector<SCParagraph>{{"INT. HOUSE - DAY", SH},
                                        {"She waits.", A},
                                        {"ANNA", C},
                                        {"(softly)", P},
                                        {"Hello there.", D},
                                        {"CUT TO:", T},
                                        {"EXT. ROAD", SH},
                                        {"he runs", A},
                                        {"\tBOB", C}}),
              Paragraphs());
}

// Before, a chunk's length was taken from the file unchecked: a negative or huge length, or a
// text chunk too short for its element number, was read past the data and opened as a script.
TEST_F(KVFileConverterImportObjectTest, ADamagedChunkLengthIsRefusedWithAMessageNamingTheFile) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Each case breaks a different bound: 0xFFFFFFF0 is -16 as a signed number, 400 runs far past
    // the seven bytes that follow, 2 cannot hold the four-byte element number, and the last stream
    // ends after three bytes of a tag.
    const std::vector<Case> cases{
        {"negative", Header() + "FTXT" + Int32(0xFFFFFFF0) + Int32(5) + "Hi."},
        {"past the end", Header() + "FTXT" + Int32(400) + Int32(5) + "Hi."},
        {"under four", Header() + "FTXT" + Int32(2) + "ab"},
        {"cut header", Header() + "FTX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string failure;
        EXPECT_FALSE(Import(c.bytes, &failure));
        EXPECT_NE(std::string::npos, failure.find("Pilot.fcf")) << failure;
    }
}

TEST_F(KVFileConverterImportObjectTest, AnEmptyFileIsAnEmptyScript) {
    // No bytes at all count as read to the end, not as a damaged file.
    EXPECT_TRUE(Import(std::string()));
    // The expected type is taken from the script itself, so this pins one paragraph with empty
    // text and leaves its element open.
    EXPECT_EQ((std::vector<SCParagraph>{{"", Paragraphs()[0].type}}), Paragraphs());
}

TEST_F(KVFileConverterImportObjectTest, ACancelledImportStopsShortOfTheEnd) {
    // Must be set before the import runs. Five chunks follow, so there is still data unread when
    // the cancel comes.
    mDialogs->cancelAfter = 1;
    std::string bytes = Header();
    for (int i = 0; i < 5; ++i) bytes += TextChunk(2, "Line " + std::to_string(i) + "\r");
    EXPECT_FALSE(Import(bytes));
    // Stops the test here if no dialog was recorded, because back() on an empty vector is
    // undefined.
    ASSERT_FALSE(mDialogs->cancellable.empty());
    EXPECT_TRUE(mDialogs->cancellable.back()) << "the import's progress dialog offers Cancel";
}

}  // namespace
