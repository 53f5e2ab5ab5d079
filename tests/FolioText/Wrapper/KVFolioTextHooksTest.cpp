// The font names a text object's documents read with, and how a mapped name is stored.

#include "FolioText/Wrapper/KVFolioTextHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontMappingMgr.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/document/TEDocument.h"
#include "engine/format/TEFontNames.h"
#include "engine/memory/TEMemory.h"
#include "engine/stream/TEKeyHandlers.h"
#include "engine/stream/TEReadDocument.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/FolioText/support/FTWrapperFixture.h"

namespace {

using TextEngine::FontRecord;

// A field full of units that are no name, so that what the store leaves behind shows.
FontRecord Filled(bool terminated) {
    FontRecord font;
    std::fill(std::begin(font.name), std::end(font.name), std::uint16_t{0x2A});
    if (terminated) font.fontFlags |= TextEngine::kFontNameTerminated;
    return font;
}

std::u16string StoredUnits(const FontRecord& font) {
    const TextEngine::FontNameView view = TextEngine::FontName(font);
    return std::u16string(view.units, view.units + view.length);
}

// The units after the stored name, up to the end of the field, are all zero.
bool ZeroAfterName(const FontRecord& font) {
    const TextEngine::FontNameView view = TextEngine::FontName(font);
    const std::uint16_t* end = std::end(font.name);
    return std::all_of(view.units + view.length, end, [](std::uint16_t unit) { return unit == 0; });
}

struct NameCase {
    const char* name;
    std::string family;
    std::size_t units;
};

// Before, a long name was cut at 63 bytes of UTF-8 (within a character), 64 bytes were copied
// from a shorter buffer, and the field was left without a terminator.
TEST(KVFolioTextHooksTest, AStoredNameIsCutAtACharacterAndAlwaysTerminated) {
    const std::string thirty(30, 'a');
    const std::string accented = [] {
        std::string text;
        for (int i = 0; i < 40; ++i) text += "\xC3\xA9";  // é, two bytes, one unit
        return text;
    }();
    const NameCase cases[] = {
        {"short", "Courier Korvel", 14},
        {"exactly the longest", std::string(31, 'b'), 31},
        {"one unit too long", std::string(32, 'c'), 31},
        {"far too long", std::string(80, 'd'), 31},
        {"two-byte characters", accented, 31},
        {"a pair across the limit", thirty + "\xF0\x9D\x92\x9C" + "zz", 30},  // U+1D49C
        {"a pair that fits", std::string(29, 'e') + "\xF0\x9D\x92\x9C" + "zz", 31},
    };
    for (const bool terminated : {false, true}) {
        for (const NameCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (terminated ? ", terminated form" : ", counted form"));
            FontRecord font = Filled(terminated);
            KVFolioTextHooks::StoreFontName(font, c.family);
            const std::u16string expected = KVString(c.family).ToUTF16().substr(0, c.units);
            EXPECT_EQ(expected, StoredUnits(font));
            EXPECT_TRUE(ZeroAfterName(font));
            EXPECT_EQ(0x10000001, font.platformValues[0]);
        }
    }
}

// A mapping manager over a table of two installed families, for the process.
class KVFolioTextHooksReadTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVAbstractSingleton<KVFontMappingMgr>::SetInstance(std::make_unique<KVFontMappingMgr>(mTable));
    }
    void TearDown() override {
        KVAbstractSingleton<KVFontMappingMgr>::Reset();
        FTTextFixture::TearDown();
    }

    struct Answer {
        std::string name;
        std::int64_t result = 0;
    };
    // Tells the handler of a font record named `name` of the document.
    Answer Tell(TextEngine::MemoryRef document, const std::string& name, std::int64_t verb = 2) {
        FontRecord font = Filled(false);
        KVFolioTextHooks::StoreFontName(font, name);
        font.platformValues[0] = 0;
        TextEngine::ReadNotice notice{0, &font, sizeof(FontRecord), 0};
        std::int64_t parameter = verb;
        std::int64_t length = 0;
        const TextEngine::MemoryLock lock(document);
        EXPECT_EQ(
            1, KVFolioTextHooks::ReadFontRecord(lock.As<TextEngine::Document>(), TextEngine::kKeyReadNotice,
                                                nullptr, &parameter, &notice, &length));
        return {KVFolioTextHooks::FontNameOf(font), notice.result};
    }

    const KVFontTable mTable{{"Courier Korvel", "Arial"}};
};

TEST_F(KVFolioTextHooksReadTest, AMissingFontOfATextIsMappedAndTheEngineToldOfIt) {
    KVFolioText text;
    const Answer mapped = Tell(text.GetEngineRef(), "Courier New");
    EXPECT_EQ("Courier Korvel", mapped.name);
    EXPECT_EQ(1, mapped.result);
    const Answer fallback = Tell(text.GetEngineRef(), "Helvetica");
    EXPECT_EQ("Courier Korvel", fallback.name);
    EXPECT_EQ(1, fallback.result);
}

TEST_F(KVFolioTextHooksReadTest, AnInstalledFontOrAnotherNoticeKeepsItsName) {
    KVFolioText text;
    const Answer installed = Tell(text.GetEngineRef(), "Arial");
    EXPECT_EQ("Arial", installed.name);
    EXPECT_EQ(0, installed.result);
    const Answer style = Tell(text.GetEngineRef(), "Courier New", 1);
    EXPECT_EQ("Courier New", style.name);
    EXPECT_EQ(0, style.result);
}

TEST_F(KVFolioTextHooksReadTest, ADocumentOfNoTextReadsAsTheEngineReadsIt) {
    KVFolioText text;
    TextEngine::MemoryRef document = text.GetEngineRef();
    void* owner = nullptr;
    {
        const TextEngine::MemoryLock lock(document);
        std::swap(owner, lock.As<TextEngine::Document>()->owner);
    }
    const Answer answer = Tell(document, "Courier New");
    {
        const TextEngine::MemoryLock lock(document);
        std::swap(owner, lock.As<TextEngine::Document>()->owner);
    }
    EXPECT_EQ("Courier New", answer.name);
    EXPECT_EQ(0, answer.result);
}

// A text read from its stream form names the mapped family, and the engine keeps it.
TEST_F(KVFolioTextHooksReadTest, ATextReadFromItsStreamNamesTheMappedFamily) {
    KVFolioText written;
    written.InsertTextAt(KVString("Hello there"), KVRangeSpec(0));
    written.SetFontDesc(KVFontDesc::MakeFont("Courier New"), KVRangeSpec(0, 5),
                        KVFolioText::UndoRecording::kNone);
    written.SetFontDesc(KVFontDesc::MakeFont("Arial"), KVRangeSpec(5, 11), KVFolioText::UndoRecording::kNone);
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(written);
    }
    KVFolioText read;
    {
        block.SetPosition(0);
        KVIStream in(block);
        in.ReadObject(read);
    }
    EXPECT_EQ("Hello there", FolioTesting::TextOf(read));
    EXPECT_EQ("Courier Korvel", read.GetFontDesc(KVRangeSpec(0, 5)).GetName());
    EXPECT_EQ("Arial", read.GetFontDesc(KVRangeSpec(6, 11)).GetName());
}

struct StoredCharsetCase {
    const char* label;
    std::int64_t charsetCode;
    std::int16_t encoding;
    std::string legacy;  // a legacy string stored after the text, as read
};

// Before, reading a text left the stream without an encoding, so the legacy strings stored after
// it came through as raw bytes (not UTF-8).
TEST_F(KVFolioTextHooksReadTest, LegacyStringsAfterATextAreReadInTheCodePageItWasStoredIn) {
    const StoredCharsetCase cases[] = {
        {"Mac OS Roman", 0x10000001, KVIStream::kMacRoman, "caf\xC3\xA9 \xE2\x80\x9C"},
        {"Windows code page", 0x10000101, KVIStream::kWindows1252, "caf\xC5\xBD \xC3\x92"},
    };
    // As the engine's start installs it.
    KVFolioTextHooks::InstallStreamHandlers(Globals());
    for (const StoredCharsetCase& c : cases) {
        SCOPED_TRACE(c.label);
        KVFolioText written;
        written.InsertTextAt(KVString("Hello"), KVRangeSpec(0));
        {
            const TextEngine::MemoryLock lock(written.GetEngineRef());
            lock.As<TextEngine::Document>()->charsetCode = c.charsetCode;
        }
        KVMemObject block;
        {
            KVOStream out(block);
            out.WriteObject(written);
            // A string as an old version stored it: an int32 count and its single-byte characters.
            out << std::int32_t{6};
            out.WriteBytes("caf\x8E \xD2", 6);
        }
        KVFolioText read;
        block.SetPosition(0);
        KVIStream in(block);
        in.ReadObject(read);
        EXPECT_EQ("Hello", FolioTesting::TextOf(read));
        EXPECT_EQ(c.encoding, in.GetEncoding());
        in.SetVersion(9);
        std::string legacy;
        in >> legacy;
        EXPECT_EQ(c.legacy, legacy);
    }
}

}  // namespace

namespace {

class KVFolioTextHooksMeasureTest : public FolioTesting::FTTextFixture {};

// Each unit that takes width moves every later position by the mode's points (at the scale the
// run was measured at); units of no width (the second half of a pair, a mark) stay with the
// character before them. Before, the mode was kept and every position stayed as measured.
TEST_F(KVFolioTextHooksMeasureTest, EveryCharacterOfASpacedTextAdvancesByItsModesPoints) {
    // "a", the two halves of a pair (its first measured without width) and "b", from 10.
    const std::vector<float> measured = {10, 15, 15, 22.5f, 30};
    struct Case {
        std::int32_t mode;
        double scale;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {KVFolioData::kLooseSpacing, 1.0, {10, 16, 16, 24.5f, 33}},
        {KVFolioData::kTightSpacing, 1.0, {10, 14, 14, 20.5f, 27}},
        {KVFolioData::kVeryTightSpacing, 1.0, {10, 13, 13, 18.5f, 24}},
        {KVFolioData::kLooseSpacing, 1.5, {10, 16.5f, 16.5f, 25.5f, 34.5f}},
        {KVFolioData::kNormalSpacing, 1.0, measured},
        {7, 1.0, measured},
    };
    const char16_t units[] = {u'a', 0xD835, 0xDC9C, u'b'};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " at " + std::to_string(c.scale));
        KVFolioText text;
        text.SetSpacingMode(c.mode);
        std::vector<float> positions = measured;
        const TextEngine::MemoryLock lock(text.GetEngineRef());
        KVFolioTextHooks::MeasureText(lock.As<TextEngine::Document>(), nullptr, units, 4, positions.data(),
                                      c.scale);
        EXPECT_EQ(c.expected, positions);
    }
}

// A document no text object owns measures as the engine measures it, whatever mode a text has.
TEST_F(KVFolioTextHooksMeasureTest, ADocumentOfNoTextMeasuresAsTheEngineMeasures) {
    const std::vector<float> measured = {0, 7, 14};
    std::vector<float> positions = measured;
    const char16_t units[] = {u'a', u'b'};
    KVFolioTextHooks::MeasureText(nullptr, nullptr, units, 2, positions.data(), 1.0);
    EXPECT_EQ(measured, positions);
}

}  // namespace
