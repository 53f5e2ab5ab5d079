// The report preference records as bytes, their round trips and their defaults, and the rules of
// the report titles, scene weights and sorts.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Prefs/KVPrefsDataStore.h"
#include "Common/Streams/KVByteVectorStreamIMP.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "reports/Cast/KVCastReport.h"
#include "reports/Framework/KVReportImp.h"
#include "reports/Prefs/KVCastReportPrefs.h"
#include "reports/Prefs/KVCharacterReportPrefs.h"
#include "reports/Prefs/KVLocationReportPrefs.h"
#include "reports/Prefs/KVSceneReportPrefs.h"
#include "reports/Prefs/KVScriptNoteReportPrefs.h"
#include "reports/Prefs/KVScriptReportPrefs.h"
#include "reports/Prefs/KVStatisticsReportPrefs.h"
#include "reports/Prefs/KVTagsReportPrefs.h"
#include "reports/Scene/KVSceneReport.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

template <class Prefs>
Bytes Written(Prefs& prefs) {
    // The stream writes straight into this vector, so the result is the exact record, its leading
    // length included.
    Bytes data;
    KVByteVectorStreamIMP imp(data);
    KVOStream stream(&imp);
    stream.WriteObject(prefs);
    return data;
}

template <class Prefs>
void ReadInto(Prefs& prefs, Bytes data) {
    // Works on a by-value copy, so the caller's bytes stay as they were and can be compared again
    // later.
    KVByteVectorStreamIMP imp(data);
    KVIStream stream(&imp);
    stream.ReadObject(prefs);
}

Bytes Str(const std::string& text) {
    // A string is a four-byte length, highest byte first, and then its characters without a
    // terminator. Only the lowest length byte is filled, so this helper is for texts of up to 255
    // bytes.
    Bytes out{0, 0, 0, static_cast<std::uint8_t>(text.size())};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

// The store finds a record by its key, so with a changed key the options already saved would no
// longer be read.
TEST(KVReportPrefsTest, EachClassKeepsItsRecordUnderItsKey) {
    EXPECT_STREQ("ChrT", KVCharacterReportPrefs::kKey);
    EXPECT_STREQ("StrT", KVStatisticsReportPrefs::kKey);
    EXPECT_STREQ("SprT", KVScriptReportPrefs::kKey);
    EXPECT_STREQ("SnrT", KVScriptNoteReportPrefs::kKey);
    EXPECT_STREQ("LorT", KVLocationReportPrefs::kKey);
    EXPECT_STREQ("ScrT", KVSceneReportPrefs::kKey);
    EXPECT_STREQ("CarT", KVCastReportPrefs::kKey);
    EXPECT_STREQ("TarT", KVTagsReportPrefs::kKey);
}

// Joins the parts in the order given; the order in a test is therefore the order of the fields in
// the record.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}
// Puts the body's length in four bytes in front of it. Two of them are filled, enough for 65535
// bytes: a body of 300 starts with 0, 0, 1, 44.
Bytes Rec(const Bytes& body) {
    return Cat(
        {Bytes{0, 0, static_cast<std::uint8_t>(body.size() >> 8), static_cast<std::uint8_t>(body.size())},
         body});
}
// Four bytes with only the lowest filled, so for values from 0 to 255.
Bytes I32(int value) {
    return {0, 0, 0, static_cast<std::uint8_t>(value)};
}
// A flag takes two bytes, with the value in the second.
Bytes B(bool value) {
    return {0, static_cast<std::uint8_t>(value ? 1 : 0)};
}
// The font is a record inside the record: 14 characters make a string of 18 bytes, and 22 with the
// record's own length.
const Bytes kFont = Rec(Str("Courier Korvel"));
// An empty list is still a record, of length 4 with a count of 0, and is not left out.
const Bytes kNoStrings = Rec(I32(0));

// Writes the object, checks the bytes, reads them into a fresh object and writes that again.
template <class Prefs, class Set>
void ExpectRecord(const Bytes& body, Set set) {
    Prefs prefs;
    set(prefs);
    // Writing and reading are checked apart: the second object reads the expected bytes, not those
    // just written, so a mistake made alike in both directions cannot cancel itself out.
    EXPECT_EQ(Rec(body), Written(prefs)) << Prefs::kKey;
    Prefs read;
    ReadInto(read, Rec(body));
    EXPECT_EQ(Rec(body), Written(read)) << Prefs::kKey;
}

TEST(KVReportPrefsTest, EveryRecordHasItsFieldsInOrder) {
    // The single false must come second among the three flags, which ties SetIncludeDialogue() to
    // that place.
    ExpectRecord<KVCharacterReportPrefs>(Cat({kFont, B(true), B(false), B(true), Str("ANNA")}),
                                         [](KVCharacterReportPrefs& p) {
                                             p.SetIncludeDialogue(false);
                                             p.SetSelectedCharacter("ANNA");
                                         });
    // Nothing is set, so this fixes the defaults as well. The font record comes last here, while
    // the character, script and cast records start with it.
    ExpectRecord<KVStatisticsReportPrefs>(Cat({B(true), B(true), B(false), kFont}),
                                          [](KVStatisticsReportPrefs&) {});
    ExpectRecord<KVScriptReportPrefs>(Cat({kFont, I32(1), kNoStrings}),
                                      [](KVScriptReportPrefs& p) { p.SetReportFormat(1); });
    // An excluded type is written as a list record: the count 1 and then the string. The second
    // list stays empty, and three font records stand around the two lists.
    ExpectRecord<KVScriptNoteReportPrefs>(
        Cat({kFont, Rec(Cat({I32(1), Str("Idea")})), kFont, kNoStrings, kFont, Str("Script Order")}),
        [](KVScriptNoteReportPrefs& p) { p.SetExcludedNoteTypes({"Idea"}); });
    ExpectRecord<KVLocationReportPrefs>(Cat({kFont, Str("By Name")}),
                                        [](KVLocationReportPrefs& p) { p.SetSortOrder("By Name"); });
    ExpectRecord<KVCastReportPrefs>(Cat({kFont, Str("Alphabetical"), B(true), B(false), B(true), B(true)}),
                                    [](KVCastReportPrefs& p) {
                                        p.SetSortOrder("Alphabetical");
                                        p.SetNumberOfNonSpeakingScenes(false);
                                    });
    // The format takes four bytes and the headings value two, although the setter is given a
    // number.
    ExpectRecord<KVTagsReportPrefs>(Cat({I32(2), B(true)}), [](KVTagsReportPrefs& p) {
        p.SetReportFormat(2);
        p.SetIncludeSceneHeadings(1);
    });
}

TEST(KVReportPrefsTest, TheTagsRecordIsItsFormatAndItsHeadingsFlag) {
    KVTagsReportPrefs prefs;
    // Length 6 is four bytes of format and two of flag; an untouched object holds format 1 and
    // flag 0.
    EXPECT_EQ((Bytes{0, 0, 0, 6, 0, 0, 0, 1, 0, 0}), Written(prefs));
}

TEST(KVReportPrefsTest, TheSceneRecordIsTheFontRecordTheSortAndTheTagsFlag) {
    KVSceneReportPrefs prefs;
    prefs.SetSortOrder("Script Order");
    prefs.SetIncludeTags(true);
    // Spelled out without Rec() and Cat(), so the layout is also checked independently of those
    // helpers. The body is 4 + 18 bytes of font record, 16 of sort order and 2 of flag, 40 in all.
    Bytes body;
    const Bytes font = Str("Courier Korvel");
    body.insert(body.end(), {0, 0, 0, static_cast<std::uint8_t>(font.size())});
    body.insert(body.end(), font.begin(), font.end());
    const Bytes sort = Str("Script Order");
    body.insert(body.end(), sort.begin(), sort.end());
    body.insert(body.end(), {0, 1});
    Bytes expected{0, 0, 0, static_cast<std::uint8_t>(body.size())};
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_EQ(expected, Written(prefs));

    KVSceneReportPrefs read;
    ReadInto(read, expected);
    EXPECT_EQ("Script Order", read.GetSortOrder());
    EXPECT_TRUE(read.GetIncludeTags());
    EXPECT_EQ(expected, Written(read));
}

TEST(KVReportPrefsTest, AShorterRecordLeavesTheLaterFieldsAtTheirDefaults) {
    KVCastReportPrefs prefs;
    // Read before the short record goes in, so the test holds whatever the default order is.
    const std::string sort = prefs.GetSortOrder();
    // Only the font record, with another font.
    Bytes data{0, 0, 0, 12, 0, 0, 0, 8};
    const Bytes font = Str("Mono");
    data.insert(data.end(), font.begin(), font.end());
    ReadInto(prefs, data);
    EXPECT_EQ("Mono", prefs.GetFontName());
    // The font name read must also reach the formats handed out by FindElement(), not just the
    // stored name.
    EXPECT_EQ("Mono", prefs.FindElement(7).GetFontSpec().GetName());
    EXPECT_EQ(sort, prefs.GetSortOrder());
    EXPECT_TRUE(prefs.GetTotalDialogues());
}

// Before, a string count past the data read garbage; it must be one clear failure.
TEST(KVReportPrefsTest, ACorruptRecordThrows) {
    KVSceneReportPrefs prefs;
    // The font record claims 4 bytes, and these are a string length of 0x7F00 = 32512 with no
    // characters behind it.
    EXPECT_THROW(ReadInto(prefs, Bytes{0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0x7F, 0}), KVException);
}

TEST(KVReportPrefsTest, TheNineFormatsHaveTheirSizesStylesAndIndents) {
    KVCastReportPrefs prefs;
    // Kinds count from 1, so kind k is at index k - 1 in both arrays.
    const int sizes[] = {18, 14, 12, 12, 12, 12, 12, 10, 10};
    const int styles[] = {0x8005, 0x8003, 0x5, 0x1, 0x8001, 0x8000, 0, 0x8001, 0x8001};
    for (int kind = 1; kind <= 9; ++kind) {
        const KVReportElement element = prefs.FindElement(kind);
        EXPECT_EQ(kind, element.GetKind());
        EXPECT_EQ(sizes[kind - 1], element.GetFontSpec().GetSize()) << kind;
        EXPECT_EQ(styles[kind - 1], element.GetFontSpec().GetStyle()) << kind;
        EXPECT_EQ(72, element.GetParagraphDesc().GetLeftIndent());
        EXPECT_EQ(540, element.GetParagraphDesc().GetRightIndent());
    }
    // A kind outside the nine gives an element of kind 0 and does not throw.
    EXPECT_EQ(0, prefs.FindElement(10).GetKind());
}

TEST(KVReportPrefsTest, TitlesLoseEverythingFromTheirLastDot) {
    // Only the last dot counts, so "a.b.kvx" keeps its first one. A title that starts with its
    // only dot becomes empty, and one without a dot stays whole.
    const struct {
        const char* title;
        const char* base;
    } cases[] = {{"a.b.kvx", "a.b"}, {".kvx", ""}, {"Draft", "Draft"}, {"Pilot.kvx", "Pilot"}};
    for (const auto& c : cases) EXPECT_EQ(c.base, KVReportImp::TitleBase(c.title)) << c.title;
}

TEST(KVReportPrefsTest, SceneWeightsFollowInteriorAndTimeOfDay) {
    // The place gives the thousands and the time the rest: EXT 1000, I/E 2000, INT 3000, with 10
    // for NIGHT, 20 for DAY and 90 for DUSK. Place therefore outweighs time in a sort.
    EXPECT_EQ(1010, KVSceneReport::Weight("EXT", "NIGHT"));
    EXPECT_EQ(1020, KVSceneReport::Weight("EXT", "DAY"));
    EXPECT_EQ(1090, KVSceneReport::Weight("EXT", "DUSK"));
    EXPECT_EQ(2010, KVSceneReport::Weight("I/E", "NIGHT"));
    EXPECT_EQ(3020, KVSceneReport::Weight("INT", "DAY"));
    // The match is case-sensitive: "int" is not INT and falls behind all of the above, and DAY
    // does not bring its 20 here.
    EXPECT_EQ(10090, KVSceneReport::Weight("int", "DAY"));
}

// Before, an empty paper rectangle divided by zero.
TEST(KVReportPrefsTest, TheLengthSampleNeedsNoPaper) {
    // With 0 as the last argument the text comes back unchanged; with 792 a "0" follows it.
    EXPECT_EQ("1 2/8", KVSceneReport::LengthSample("1 2/8", 1.25, 0));
    EXPECT_EQ("1 2/80", KVSceneReport::LengthSample("1 2/8", 1.25, 792));
}

// Before, an unstable sort gave equal members in any order.
TEST(KVReportPrefsTest, EqualCastMembersKeepTheOrderOfFirstAppearance) {
    std::vector<KVCastReportMember> members;
    // The counts and scenes are the same for all three, so only the names or the order of entry
    // can decide.
    for (const char* name : {"ZED", "AMY", "BOB"}) members.push_back({name, 1, {0}, {0}});
    // The suffix makes an order name that differs from the default, and the members must then stay
    // as they were entered.
    KVCastReport::SortMembers(members, KVCastReportPrefs().GetSortOrder() + "-none");
    EXPECT_EQ("ZED", members[0].name);
    KVCastReportPrefs prefs;
    KVCastReport::SortMembers(members, prefs.GetSortOrder());
    // The default order sorts by name, which moves ZED from first to last.
    EXPECT_EQ("AMY", members[0].name);
    EXPECT_EQ("ZED", members[2].name);
}

// A store whose writes fail.
class FailingStore : public KVPrefsDataStore {
public:
    // Reports no record, so the constructors go on with their defaults and the failure comes only
    // when something is stored.
    bool GetData(const std::string&, Bytes&) const override { return false; }
    void SetData(const std::string&, const Bytes&) override { throw KVException("The disk is full", 0); }
    void RemoveData(const std::string&) override {}
};

// Before, a store failing while the options were destroyed left the destructor and ended the
// program; now it is logged and the options go.
TEST(KVReportPrefsTest, AStoreFailingInTheDestructorIsCaught) {
    KVPrefsDataStore::SetInstance(std::make_unique<FailingStore>());
    // The inner braces destroy the object within the checked statement. Destructors are noexcept
    // by default, so an exception leaving one would end the whole program, not just fail this
    // expectation.
    EXPECT_NO_THROW({ KVCastReportPrefs prefs; });
    EXPECT_NO_THROW({ KVSceneReportPrefs prefs; });
    // Removes the failing store so that later tests do not meet it.
    KVPrefsDataStore::SetInstance(nullptr);
}

// A damaged stored record leaves the constructor and stores nothing over it.
TEST(KVReportPrefsTest, ACorruptStoredRecordThrowsOutOfTheConstructorAndStaysAsItWas) {
    struct MemoryStore : KVPrefsDataStore {
        bool GetData(const std::string& key, Bytes& out) const override {
            const auto found = records.find(key);
            // False leaves the output untouched and means that there is no such record, which is
            // not an error.
            if (found == records.end()) return false;
            out = found->second;
            return true;
        }
        void SetData(const std::string& key, const Bytes& data) override { records[key] = data; }
        void RemoveData(const std::string& key) override { records.erase(key); }
        std::map<std::string, Bytes> records;
    };
    auto owned = std::make_unique<MemoryStore>();
    // Taken before ownership moves to the data store class. The object itself stays where it is,
    // so the reference is good until the instance is replaced at the end.
    MemoryStore& store = *owned;
    KVPrefsDataStore::SetInstance(std::move(owned));
    // The bytes that ACorruptRecordThrows reads directly, now arriving through the store.
    const Bytes damaged{0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0x7F, 0};
    store.records[KVSceneReportPrefs::kKey] = damaged;
    // A constructor that throws leaves no finished object, so its destructor, which would store
    // the options, does not run.
    EXPECT_THROW({ KVSceneReportPrefs prefs; }, KVException);
    EXPECT_EQ(damaged, store.records[KVSceneReportPrefs::kKey]);
    // Gives up the store, so the reference to it must not be used after this.
    KVPrefsDataStore::SetInstance(nullptr);
}

}  // namespace
