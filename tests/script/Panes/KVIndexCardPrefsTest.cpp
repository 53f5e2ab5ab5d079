// The index-card settings: the cards-across range, the stream form and the font fallback.

#include "script/Panes/KVIndexCardPrefs.h"

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Fonts/KVFontTable.h"
#include "Common/UI/KVWindowState.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

// Both ends of the range, 1 and 9, are kept. A count outside it becomes 2 and is not moved to the
// nearer end: 10 gives 2, not 9. The one object serves all cases, so 0 coming after 4 also shows
// that the former count is not kept.
TEST(KVIndexCardPrefsTest, CardsAcrossKeepsOneToNineAndOtherwiseIsTwo) {
    KVIndexCardPrefs prefs;
    EXPECT_EQ(prefs.GetCardsAcross(), 2);
    const struct {
        int count;
        int kept;
    } cases[] = {{1, 1}, {9, 9}, {4, 4}, {0, 2}, {10, 2}, {-1, 2}};
    for (const auto& c : cases) {
        prefs.SetCardsAcross(c.count);
        EXPECT_EQ(prefs.GetCardsAcross(), c.kept) << c.count;
    }
}

namespace {

using kvtest::Bytes;

// Joins the parts in the order given, which is the order of the fields in the stream.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

// Checks writing and reading apart: the settings are written and compared with bytes put together
// by hand, then those same bytes are read into a new object.
TEST(KVIndexCardPrefsTest, TheRecordCarriesTheFontTheCountAndTheCarriedFields) {
    KVIndexCardPrefs prefs;
    KVFontSpec font("Courier Korvel", 14, KVFontSpec::kBold, KVColor::Black, KVColor::White);
    prefs.SetFontSpec(font);
    prefs.SetCardsAcross(5);
    prefs.SetReserved(7);
    KVWindowState state(KVWindowState::kMaximized, {10, 20, 300, 400}, true);
    prefs.SetWindowState(state);
    prefs.SetFlag(true);
    // The font's record, 5, 7, a false bool (an int16), the window state's record, true.
    const Bytes expected = Concat({kvtest::RecordOf(font), kvtest::HexBytes("00000005 00000007 0000"),
                                   kvtest::RecordOf(state), kvtest::HexBytes("0001")});
    // Compared as hex text, so a failure shows which bytes differ.
    EXPECT_EQ(kvtest::ToHex(expected), kvtest::ToHex(kvtest::FieldsOf(prefs)));

    // Starts from default settings, so the values checked below can only have come from the
    // record.
    KVIndexCardPrefs read;
    kvtest::ReadFields(expected, read);
    EXPECT_EQ(font, read.GetFontSpec());
    EXPECT_EQ(5, read.GetCardsAcross());
    EXPECT_EQ(7, read.GetReserved());
    EXPECT_EQ(state.GetFrame(), read.GetWindowState().GetFrame());
    EXPECT_EQ(KVWindowState::kMaximized, read.GetWindowState().GetDisplayState());
    EXPECT_TRUE(read.GetFlag());
    // A new record: Arial 9, two across, nothing stored for the window.
    KVIndexCardPrefs fresh;
    EXPECT_EQ(2, fresh.GetCardsAcross());
    EXPECT_FALSE(fresh.GetWindowState().HasState());
}

// The bytes are put together by hand because SetCardsAcross would turn a bad count into 2 before
// it could be written.
TEST(KVIndexCardPrefsTest, ACountNoGridShowsReadsAsTwo) {
    KVIndexCardPrefs prefs;
    KVFontSpec font;
    KVWindowState state;
    // As four-byte integers these are 0, 10 and -1, the values just outside the range and a
    // negative one. Reading accepts the record and mends the count instead of refusing it.
    for (const char* count : {"00000000", "0000000a", "ffffffff"}) {
        const Bytes bytes =
            Concat({kvtest::RecordOf(font), kvtest::HexBytes(std::string(count) + " 00000000 0000"),
                    kvtest::RecordOf(state), kvtest::HexBytes("0000")});
        kvtest::ReadFields(bytes, prefs);
        EXPECT_EQ(2, prefs.GetCardsAcross()) << count;
    }
}

// The font table passed in decides, not the fonts of the machine. With Arial listed the font keeps
// its name and size. With only Helvetica listed, both change, 14 becoming 9, and the style stays
// 1.
TEST(KVIndexCardPrefsTest, AFamilyKnownNotToBeInstalledGivesWayToCourierKorvelNine) {
    const KVFontSpec arial("Arial", 14, 1, KVColor::Black, KVColor::White);
    const KVFontSpec kept = KVIndexCardPrefs::WithInstalledFamily(arial, KVFontTable({"Arial"}));
    EXPECT_EQ(kept.GetName(), "Arial");
    EXPECT_EQ(kept.GetSize(), 14);
    const KVFontSpec replaced = KVIndexCardPrefs::WithInstalledFamily(arial, KVFontTable({"Helvetica"}));
    EXPECT_EQ(replaced.GetName(), "Courier Korvel");
    EXPECT_EQ(replaced.GetSize(), 9);
    EXPECT_EQ(replaced.GetStyle(), 1);
}

// A record cut short at every length, the settings set before: a refused record leaves every
// one of them as it was. Before, a record cut inside the window state left the font and the
// count of the record read and the rest as before.
TEST(KVIndexCardPrefsTest, ARecordCutShortAnywhereLeavesTheSettingsAsTheyWere) {
    KVIndexCardPrefs written;
    written.SetFontSpec(KVFontSpec("Courier Korvel", 14, KVFontSpec::kBold, KVColor::Black, KVColor::White));
    written.SetCardsAcross(5);
    written.SetReserved(7);
    written.SetWindowState(KVWindowState(KVWindowState::kMaximized, {10, 20, 300, 400}, true));
    written.SetFlag(true);
    const Bytes record = kvtest::FieldsOf(written);
    // Differs from the written record in its font, count, reserved number and window state, so a
    // field taken over from a refused record would show up in the bytes.
    KVIndexCardPrefs before;
    before.SetFontSpec(KVFontSpec("Arial", 11, 0, KVColor::Black, KVColor::White));
    before.SetCardsAcross(3);
    before.SetReserved(2);
    before.SetWindowState(KVWindowState(KVWindowState::kNormal, {1, 2, 30, 40}, false));
    const Bytes was = kvtest::FieldsOf(before);
    int refused = 0;
    // Runs from an empty record to one byte short of the whole. The full length is left out
    // because that record is complete.
    for (std::size_t length = 0; length < record.size(); ++length) {
        // A new copy for each length keeps what one cut record did from reaching the next.
        KVIndexCardPrefs prefs = before;
        try {
            kvtest::ReadFields(Bytes(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length)),
                               prefs);
        } catch (const KVException&) {
            // Only refused records are compared. A cut that reads without an exception is passed
            // over.
            ++refused;
            EXPECT_EQ(kvtest::ToHex(was), kvtest::ToHex(kvtest::FieldsOf(prefs))) << "cut to " << length;
        }
    }
    // Without this the test would pass even if no cut were ever refused, since the comparison
    // above would never run.
    EXPECT_GT(refused, 0);
}
