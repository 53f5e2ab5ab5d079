/*
 * Checks the paragraph run in three layers: its setters and what they keep, copying and
 * assignment, and the stored record in its structured and fixed-order forms. Expected bytes are
 * put together by hand with SCBytes, then either compared with what RecordOf gets from a run or
 * parsed into a fresh run by ReadRun. Framed and StructuredBody add the lengths and the tag around
 * hand-made fields, so a test spells out just the fields it is about. Damaged input takes the same
 * path inside ExpectCorrupted, which pins the error message too.
 */
#include "script/Paragraphs/KVSPParagraphRun.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVUserDataCollection.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "tests/script/Paragraphs/SCRunBytes.h"

namespace {

using ScriptTesting::BlockOf;
using ScriptTesting::RecordOf;
using ScriptTesting::SCBytes;
using Range = KVGenericRange<int>;

// A summary of two runs, the second bold.
KVAttributedString FormattedSummary() {
    KVAttributedString summary;
    // Relies on a new string already having one run, whose font serves as the base. The font is
    // copied out before Clear, so the two appended runs differ from each other in style alone.
    const KVFontDesc plain = summary.GetRuns().front().font;
    KVFontDesc bold = plain;
    bold.SetStyle(1);
    summary.Clear();
    summary.Append("Night ", plain);
    summary.Append("falls", bold);
    return summary;
}

KVAttributedString Arc(const std::string& text) {
    KVAttributedString arc;
    arc.SetText(text);
    return arc;
}

// Reads the record into a fresh run, the stream at the format version.
KVSPParagraphRun ReadRun(const kvtest::Bytes& record, std::int32_t version = KVIStream::kCurrentVersion) {
    KVMemObject block = BlockOf(record);
    KVIStream stream(block);
    // The version has to be set before ReadObject, because it decides which form the run parses:
    // the tests pass 9 for the fixed-order form and leave the default for the structured one.
    stream.SetVersion(version);
    KVSPParagraphRun run;
    stream.ReadObject(run);
    return run;
}

// A record: its body length, then the body.
kvtest::Bytes Framed(const SCBytes& body) {
    // The length leaves out its own four bytes: a 20-byte body gives a 24-byte record that starts
    // with 00 00 00 14.
    return SCBytes().Int32(body.GetSize()).Append(body.Get()).Get();
}

// A structured "pCPY" body holding the fields.
SCBytes StructuredBody(const SCBytes& fields) {
    // The tag's bytes are the stream ID 0x70435059 in big-endian order. The length after it counts
    // the fields alone, so 12 bytes of fields make a 20-byte body.
    return SCBytes().Hex("70 43 50 59").Int32(fields.GetSize()).Append(fields.Get());
}

// Passes only for a KVException with this exact message. A read that returns normally is reported
// here, and an exception of another type leaves the function and fails the test in the framework.
void ExpectCorrupted(const std::function<void()>& read) {
    try {
        read();
        ADD_FAILURE() << "no exception";
    } catch (const KVException& error) {
        EXPECT_EQ("Corrupted file", error.GetMessage());
    }
}

}  // namespace

TEST(KVSPParagraphRunTest, ADefaultRunIsUnresolvedEmptyAndUnique) {
    const KVSPParagraphRun run;
    // The start lies above the end, which no range of real text has, so a run that was never given
    // a range can be told from one at the start of the document.
    EXPECT_EQ(Range(INT_MAX, 0), run.GetRange());
    EXPECT_TRUE(run.IsEmpty());
    EXPECT_EQ(KVColor::None, run.GetColor());
    EXPECT_EQ(0, run.GetCurrentAlt());
    EXPECT_EQ(0x70435059, run.GetStreamID());
    // Compares with a second default run, so an ID that is valid but the same for all new runs
    // would fail here.
    EXPECT_NE(KVSPParagraphRun().GetUUID(), run.GetUUID());
    EXPECT_FALSE(run.GetUUID().is_nil());
}

TEST(KVSPParagraphRunTest, EveryKindOfDataMakesARunNotEmpty) {
    struct Case {
        const char* name;
        std::function<void(KVSPParagraphRun&)> set;
        bool empty;
    };
    // The current-alternate case sets index 1 on a run without alternates. The index is kept
    // there, since the upper bound applies only once alternates exist, and so it counts as data by
    // itself. The cast member has an empty arc, so its presence is enough.
    const Case cases[] = {
        {"scene number", [](KVSPParagraphRun& r) { r.SetSceneNumber("4"); }, false},
        {"label", [](KVSPParagraphRun& r) { r.SetLabel("L"); }, false},
        {"bookmark", [](KVSPParagraphRun& r) { r.SetBookmark("B"); }, false},
        {"title", [](KVSPParagraphRun& r) { r.SetTitle("T"); }, false},
        {"summary", [](KVSPParagraphRun& r) { r.SetSummaryText("S"); }, false},
        {"colour", [](KVSPParagraphRun& r) { r.SetColor(KVColor::Red); }, false},
        {"cast member", [](KVSPParagraphRun& r) { r.AddCastMember("Ann", Arc(""), true); }, false},
        {"script note", [](KVSPParagraphRun& r) { r.AddScriptNoteID(3); }, false},
        {"user data", [](KVSPParagraphRun& r) { r.GetUserData()->SetValue("k", "v"); }, false},
        // Saving must not lose these: they count as data.
        {"alternates", [](KVSPParagraphRun& r) { r.AddAltID(9); }, false},
        {"current alternate", [](KVSPParagraphRun& r) { r.SetCurrentAlt(1); }, false},
        {"board link", [](KVSPParagraphRun& r) { r.SetSubordinateTo(KVSubordinateTo(2, 1.0, 0)); }, false},
        {"continued mark", [](KVSPParagraphRun& r) { r.SetContinuedMark(true); }, false},
        // Not data of the paragraph.
        {"range",
         [](KVSPParagraphRun& r) {
             r.SetRange({0, 5});
         },
         true},
        {"hovered control", [](KVSPParagraphRun& r) { r.SetHoveredControl(2); }, true},
        {"cast list state", [](KVSPParagraphRun& r) { r.SetCastListUpToDate(true); }, true},
        {"control areas",
         [](KVSPParagraphRun& r) {
             r.SetControlAreas({{1, true}});
         },
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh run for each case, so the result depends on one setter and not on data left by
        // the case before.
        KVSPParagraphRun run;
        test.set(run);
        EXPECT_EQ(test.empty, run.IsEmpty());
    }
}

TEST(KVSPParagraphRunTest, TheSummaryTextIsThePlainTextOfTheSummary) {
    KVSPParagraphRun run;
    run.SetSummary(FormattedSummary());
    EXPECT_EQ("Night falls", run.GetSummaryText());
    EXPECT_EQ(FormattedSummary(), run.GetSummary());
    // Setting the plain text replaces the formatted summary as well. Both getters have to agree
    // afterwards, or the old formatted text would live on beside the new one.
    run.SetSummaryText("Dawn");
    EXPECT_EQ("Dawn", run.GetSummary().GetText());
    EXPECT_EQ("Dawn", run.GetSummaryText());
}

TEST(KVSPParagraphRunTest, CurrentAlternateStaysWithinTheAlternates) {
    struct Case {
        int alternates;
        int index;
        int expected;
    };
    // One past the last alternate is valid (the paragraph's own text), so the clamp keeps it.
    const Case cases[] = {{3, 5, 3}, {3, 3, 3}, {3, 2, 2}, {3, -1, 0}, {0, 5, 5}, {0, -4, 0}};
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << test.index << " of " << test.alternates);
        KVSPParagraphRun run;
        // The alternates go in first because the clamp uses their number at the time of the call.
        // With three of them, 5 becomes 3, 2 stays and -1 becomes 0. With none there is no upper
        // bound, so 5 stays 5, while -4 still becomes 0.
        for (int id = 0; id < test.alternates; ++id) run.AddAltID(100 + id);
        run.SetCurrentAlt(test.index);
        EXPECT_EQ(test.expected, run.GetCurrentAlt());
    }
}

TEST(KVSPParagraphRunTest, ScriptNoteIDsMayRepeatAndAreRemovedTogether) {
    KVSPParagraphRun run;
    for (const int id : {4, 7, 4}) run.AddScriptNoteID(id);
    EXPECT_EQ(3, run.GetScriptNoteCount());
    // One call drops both entries of 4, the first and the last, and leaves 7 between them.
    run.RemoveScriptNoteID(4);
    EXPECT_EQ(std::vector<int>{7}, run.GetScriptNoteIDs());
}

TEST(KVSPParagraphRunTest, CastMembersAreFoundByTheirUpperCaseName) {
    KVSPParagraphRun run;
    run.AddCastMember("Bob", Arc("wins"), true);
    // Both spellings become BOB, so the second add changes nothing: the first arc and the speaking
    // flag stay, as the checks on "wins" and on the non-speaking list show.
    run.AddCastMember("BOB", Arc("loses"), false);  // the name is taken
    run.AddCastMember("ann", Arc(""), false);
    ASSERT_EQ(2u, run.GetCastList().GetCount());
    EXPECT_EQ("BOB", run.GetCastList().GetMembers()[0].name);
    // The lookup ignores case and trailing white space, here a space, a tab and a carriage return.
    // A name that is not in the list gives an empty arc instead of an error.
    EXPECT_EQ("wins", run.GetCastMemberArc("bob \t\r").GetText());
    EXPECT_EQ("", run.GetCastMemberArc("carl").GetText());

    run.SetCastMemberArc("bob", Arc("learns"));
    EXPECT_EQ("learns", run.GetCastMemberArc("BOB").GetText());

    // BOB was first added as speaking, so the filtered list holds ANN alone.
    const KVCastMemberList silent = run.GetNonSpeakingCastList();
    ASSERT_EQ(1u, silent.GetCount());
    EXPECT_EQ("ANN", silent.GetMembers()[0].name);
    EXPECT_FALSE(silent.GetMembers()[0].speaking);

    // Removal applies to non-speaking members only. BOB survives the call and ANN goes, which
    // leaves one member for the rename checks.
    run.RemoveCastMember("bob");  // speaks: stays
    run.RemoveCastMember("Ann");
    ASSERT_EQ(1u, run.GetCastList().GetCount());

    // Unlike the lookups above, a rename does not upper-case the old name, so "bob" finds nothing
    // and BOB stays. The new name is upper-cased when stored, and the arc and speaking flag move
    // along with it.
    run.RenameCastMember("bob", "Robert");  // the old name must match exactly
    EXPECT_EQ("BOB", run.GetCastList().GetMembers()[0].name);
    run.RenameCastMember("BOB", "Robert");
    const KVCastMember renamed = run.GetCastList().GetMembers()[0];
    EXPECT_EQ("ROBERT", renamed.name);
    EXPECT_EQ("learns", renamed.arc.GetText());
    EXPECT_TRUE(renamed.speaking);
}

TEST(KVSPParagraphRunTest, AssignCopiesTheDataButNotTheTargetsViewState) {
    KVSPParagraphRun source;
    source.SetSceneNumber("7");
    source.SetCastListUpToDate(true);
    source.SetHoveredControl(3);
    source.AddAltID(5);
    KVSPParagraphRun target;
    target.SetHoveredControl(1);
    target.Assign(source);
    EXPECT_EQ("7", target.GetSceneNumber());
    // Assignment takes over the identity too: the target ends up with the source's UUID and the
    // very same user data collection, not an equal one of its own.
    EXPECT_EQ(source.GetUUID(), target.GetUUID());
    EXPECT_EQ(std::vector<int>{5}, target.GetAltIDs());
    EXPECT_EQ(source.GetUserData(), target.GetUserData());
    // The source had this flag set and a hovered control of 3. Neither reaches the target, which
    // keeps its own false and 1.
    EXPECT_FALSE(target.IsCastListUpToDate());
    EXPECT_EQ(1, target.GetHoveredControl());

    const KVTextParagraphRun other;
    // The cast to the base reference lets a run of another type past the compiler, so the mismatch
    // shows up at run time as std::bad_cast.
    EXPECT_THROW(target.Assign(static_cast<const KVAbstractParagraphRun&>(other)), std::bad_cast);
}

TEST(KVSPParagraphRunTest, CopiesShareTheUserData) {
    KVSPParagraphRun run;
    const KVSPParagraphRun copy = run;
    // The value is set after the copy was made. Seeing it through the copy proves that both runs
    // hold one collection; a deep copy would have stayed empty.
    run.GetUserData()->SetValue("k", "v");
    EXPECT_EQ("v", copy.GetUserData()->GetValue("k"));
}

// ---- the structured record ----------------------------------------------------------------

TEST(KVSPParagraphRunTest, WritesTheStructuredRecordInFieldOrder) {
    KVSPParagraphRun run;
    run.SetRange({3, 9});
    run.SetSceneNumber("12");
    run.SetLabel("A");
    run.SetTitle("T");
    run.SetColor(KVColor::Red);
    run.AddAltID(1);
    run.SetCurrentAlt(1);
    run.AddCastMember("al", Arc(""), true);
    run.GetUserData()->SetValue("k", "v");
    // RecordOf takes a non-const reference, so the summary and the arc are copied into named
    // variables. Their own records then supply the nested bytes, which keeps this test independent
    // of how attributed strings are stored.
    KVAttributedString summary = run.GetSummary();
    KVAttributedString arc = run.GetCastList().GetMembers()[0].arc;

    // One member with three sub-fields: the name in upper case, the arc as a nested record, and
    // the speaking flag as an int16.
    const SCBytes castList = SCBytes()
                                 .Int32(1)
                                 .Int32(3)
                                 .Field(0, SCBytes().String("AL").Get())
                                 .Field(1, RecordOf(arc))
                                 .Field(2, SCBytes().Int16(1).Get());
    // The order matters because the bytes are compared as a whole: field 9, the current alternate,
    // comes before field 8, the cast list. Empty strings are written too, as a zero count. In
    // field 10 the leading 14 counts the bytes after it: 4 for the entry count and 5 for each of
    // the two strings.
    const SCBytes fields = SCBytes()
                               .Field(0, SCBytes().Int32(3).Int32(9).Get())
                               .Field(1, SCBytes().String("12").Get())
                               .Field(2, SCBytes().String("A").Get())
                               .Field(3, SCBytes().String("").Get())
                               .Field(4, SCBytes().Int32(0).Get())
                               .Field(5, SCBytes().String("").Get())
                               .Field(6, SCBytes().String("T").Get())
                               .Field(7, SCBytes().Hex("00 00 ff ff 00 00 7e 7e 00 00 79 79").Get())
                               .Field(9, SCBytes().Int32(1).Get())
                               .Field(8, castList.Get())
                               .Field(10, SCBytes().Int32(14).Int32(1).String("k").String("v").Get())
                               .Field(11, RecordOf(summary));
    EXPECT_EQ(kvtest::ToHex(Framed(StructuredBody(fields))), kvtest::ToHex(RecordOf(run)));
}

TEST(KVSPParagraphRunTest, TheRecordKeepsTheParagraphDataAndLeavesOutTheLinks) {
    KVSPParagraphRun run;
    run.SetRange({10, 42});
    run.SetSceneNumber("3A");
    run.SetLabel("Label");
    run.SetBookmark("Mark");
    run.SetTitle("Title");
    run.SetSummary(FormattedSummary());
    run.SetColor(KVColor::Aqua);
    run.AddCastMember("Eve", Arc("doubts"), false);
    run.AddCastMember("Max", Arc(""), true);
    run.GetUserData()->SetValue("key", "value");
    run.AddAltID(8);
    run.AddAltID(9);
    // Two alternates allow index 2, one past the last. The reader gets the index without the
    // alternates, and it still comes back as 2 because an empty list sets no upper bound.
    run.SetCurrentAlt(2);
    run.AddScriptNoteID(5);
    run.SetSubordinateTo(KVSubordinateTo(KVSubordinateTo::kBeat, 2.0, 1));
    run.SetContinuedMark(true);
    run.SetCastListUpToDate(true);

    // Reads back with the default version, so this run goes through the structured form in both
    // directions.
    const KVSPParagraphRun back = ReadRun(RecordOf(run));
    EXPECT_EQ(run.GetRange(), back.GetRange());
    EXPECT_EQ("3A", back.GetSceneNumber());
    EXPECT_EQ("Label", back.GetLabel());
    EXPECT_EQ("Mark", back.GetBookmark());
    EXPECT_EQ("Title", back.GetTitle());
    EXPECT_EQ(FormattedSummary(), back.GetSummary());
    EXPECT_EQ("Night falls", back.GetSummaryText());
    EXPECT_EQ(KVColor::Aqua, back.GetColor());
    EXPECT_EQ(run.GetCastList(), back.GetCastList());
    EXPECT_EQ("value", back.GetUserData()->GetValue("key"));
    EXPECT_EQ(2, back.GetCurrentAlt());
    // Kept elsewhere or rebuilt: not in the record.
    EXPECT_NE(run.GetUUID(), back.GetUUID());
    EXPECT_TRUE(back.GetAltIDs().empty());
    EXPECT_TRUE(back.GetScriptNoteIDs().empty());
    EXPECT_FALSE(back.GetSubordinateTo().IsSet());
    EXPECT_FALSE(back.GetContinuedMark());
    EXPECT_FALSE(back.IsCastListUpToDate());
}

TEST(KVSPParagraphRunTest, UnknownFieldsAndCastTagsAreSkipped) {
    // The flag comes before the name and the arc is missing, so sub-fields must be matched by tag
    // and not by position. The name is stored in lower case and upper-cased on reading.
    const SCBytes castList = SCBytes()
                                 .Int32(1)
                                 .Int32(2)
                                 .Field(2, SCBytes().Int16(1).Get())
                                 .Field(0, SCBytes().String("zoe").Get());
    // Field 40 is unknown and stands first. Its length of 4 carries the reader over the value to
    // the label, which would otherwise be read from the wrong place.
    const SCBytes fields = SCBytes()
                               .Field(40, SCBytes().Int32(77).Get())
                               .Field(2, SCBytes().String("L").Get())
                               .Field(8, castList.Get());
    const KVSPParagraphRun run = ReadRun(Framed(StructuredBody(fields)));
    EXPECT_EQ("L", run.GetLabel());
    ASSERT_EQ(1u, run.GetCastList().GetCount());
    EXPECT_EQ("ZOE", run.GetCastList().GetMembers()[0].name);
    EXPECT_TRUE(run.GetCastList().GetMembers()[0].speaking);
}

// Regression: a cast sub-field of a tag this version does not know was not passed over, so a
// later version's field holding a name replaced the member's name and hid the speaking flag.
TEST(KVSPParagraphRunTest, AnUnknownCastSubFieldIsSkippedByItsLength) {
    // The body of the unknown sub-field looks like a name sub-field itself: id 0, length 7, then
    // "bad". All 15 bytes have to be passed over; a reader that stepped into them would take "bad"
    // as the name and use up its count of three before reaching the flag.
    const SCBytes later = SCBytes().Field(0, SCBytes().String("bad").Get());
    const SCBytes castList = SCBytes()
                                 .Int32(1)
                                 .Int32(3)
                                 .Field(0, SCBytes().String("zoe").Get())
                                 .Field(9, later.Get())
                                 .Field(2, SCBytes().Int16(1).Get());
    const KVSPParagraphRun run = ReadRun(Framed(StructuredBody(SCBytes().Field(8, castList.Get()))));
    ASSERT_EQ(1u, run.GetCastList().GetCount());
    EXPECT_EQ("ZOE", run.GetCastList().GetMembers()[0].name);
    EXPECT_TRUE(run.GetCastList().GetMembers()[0].speaking);
}

TEST(KVSPParagraphRunTest, DamagedCountsFailAsCorruptedFiles) {
    struct Case {
        const char* name;
        SCBytes field;
    };
    // The outer field lengths are correct in these cases, so the failure has to come from the
    // number inside. With two members claimed, the first is complete with zero sub-fields and the
    // data ends before the second. The user data claims 0x40000000 entries with four bytes left.
    const Case cases[] = {
        {"member count", SCBytes().Field(8, SCBytes().Int32(0x7FFFFFFF).Get())},
        {"negative member count", SCBytes().Field(8, SCBytes().Int32(-1).Get())},
        {"sub-field count", SCBytes().Field(8, SCBytes().Int32(1).Int32(0x10000000).Get())},
        {"member count without members", SCBytes().Field(8, SCBytes().Int32(2).Int32(0).Get())},
        {"unknown cast sub-field longer than its field",
         SCBytes().Field(8, SCBytes().Int32(1).Int32(1).Int32(9).Int32(1000).Get())},
        {"negative cast sub-field length",
         SCBytes().Field(8, SCBytes().Int32(1).Int32(1).Int32(9).Int32(-8).Get())},
        {"string count", SCBytes().Field(1, SCBytes().Int32(1000).String("x").Get())},
        {"user data count", SCBytes().Field(10, SCBytes().Int32(8).Int32(0x40000000).Int32(0).Get())},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectCorrupted([&] { ReadRun(Framed(StructuredBody(test.field))); });
    }
}

// ---- the fixed-order form of format version 9 and older -------------------------------------

namespace {

// This form has no ids or field lengths, so position alone gives a value its meaning. Cast members
// may follow the colour index without a count; the end of the body ends the list.
SCBytes LegacyRecord(std::int32_t colorIndex) {
    return SCBytes()
        .Int32(4)
        .Int32(20)
        .String("5")
        .String("lab")
        .String("bm")
        .Int32(-3)
        .String("sum")
        .String("tit")
        .Int32(colorIndex);
}

}  // namespace

TEST(KVSPParagraphRunTest, ReadsTheLegacyFixedOrderRecord) {
    SCBytes body = LegacyRecord(2);
    // Each member is a name, an int16 speaking flag and an arc. The empty arc of the second still
    // takes up its four count bytes.
    body.String("jo").Int16(1).String("arc one").String("kim").Int16(0).String("");
    const KVSPParagraphRun run = ReadRun(Framed(body), 9);
    EXPECT_EQ(Range(4, 20), run.GetRange());
    EXPECT_EQ("5", run.GetSceneNumber());
    EXPECT_EQ("lab", run.GetLabel());
    EXPECT_EQ("bm", run.GetBookmark());
    EXPECT_EQ(-3, run.GetLegacyValue());
    // The fixed-order form fills the plain text alone, so here the two summary getters differ,
    // unlike after SetSummaryText.
    EXPECT_EQ("sum", run.GetSummaryText());
    EXPECT_EQ("", run.GetSummary().GetText());  // the summary itself is not in the record
    EXPECT_EQ("tit", run.GetTitle());
    EXPECT_EQ(KVColor::Red, run.GetColor());
    ASSERT_EQ(2u, run.GetCastList().GetCount());
    const KVCastMember jo = run.GetCastList().GetMembers()[0];
    EXPECT_EQ("JO", jo.name);
    EXPECT_TRUE(jo.speaking);
    EXPECT_EQ("arc one", jo.arc.GetText());
    EXPECT_EQ("KIM", run.GetCastList().GetMembers()[1].name);
}

TEST(KVSPParagraphRunTest, LegacyColourIndicesMapToTheMenuColours) {
    struct Case {
        std::int32_t index;
        KVColor color;
    };
    // "None" and unknown indices leave the scene without a colour (not white).
    const Case cases[] = {{0, KVColor::None}, {99, KVColor::None},  {-1, KVColor::None},
                          {1, KVColor::Pink}, {13, KVColor::Black}, {14, KVColor::White}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.index);
        const KVSPParagraphRun run = ReadRun(Framed(LegacyRecord(test.index)), 9);
        EXPECT_EQ(test.color, run.GetColor());
        // The body stops right after the colour index, which is a valid record with no cast
        // members.
        EXPECT_TRUE(run.GetCastList().IsEmpty());
    }
}

TEST(KVSPParagraphRunTest, ALegacyCastMemberCutShortIsCorrupted) {
    SCBytes body = LegacyRecord(0);
    // Three bytes are left where a member's name should begin, one too few for its int32 count.
    // Leftover bytes must raise the error and not pass for the end of the list.
    body.Hex("00 00 00");
    ExpectCorrupted([&] { ReadRun(Framed(body), 9); });
}
