/*
 * Checks how a script element is written, read, copied and compared, and how its kind decides what
 * Tab does. Most tests build an element with Named or ShotElement and either question it or pass
 * it through RecordOf and ReadRecord, which turn it into bytes and back. Writing changes the
 * element, because an empty tab label is filled in then, so some tests write only to obtain a
 * label. The kind and the paginate-as kind are worked out from names and remembered, which is why
 * tests ask for them before changing a name.
 */
#include "script/Elements/KVElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "script/Elements/KVElementType.h"
#include "tests/script/support/SCElementStrings.h"

namespace {

using namespace KVElementTypes;

// Only the name is set; the other fields keep their defaults and the kind follows from the name.
KVElement Named(const std::string& name) {
    KVElement element;
    element.SetName(name);
    return element;
}

// A Shot element with every record field set.
KVElement ShotElement() {
    KVElement shot = Named("Shot");
    shot.GetFontSpec().SetName("C");
    shot.GetFontSpec().SetStyle(KVFontSpec::kUpperCase);
    shot.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID(0, 5, true));
    shot.GetParagraphSpec().SetLeftIndent(108);
    shot.GetParagraphSpec().SetRightIndent(540);
    shot.GetParagraphSpec().SetSpaceBefore(1);
    shot.SetReturnKey("Action");
    shot.SetPaginateAs("Scene Heading");
    shot.SetShortcut("7");
    return shot;
}

// The record of ShotElement() once written: its empty tab label became Shot's, "L-Action".
const char* const kShotRecord =
    "00 00 00 99"                                            // record length 153
    "00 00 00 04 53 68 6f 74"                                // name "Shot"
    "00 00 00 31 00 00 00 01 43 00 00 00 0c 00 00 80 00"     // font: "C", 12, all caps
    "00 00 00 00 00 00 00 00 00 00 00 00"                    // black
    "00 00 ff ff 00 00 ff ff 00 00 ff ff"                    // on white
    "00 00 00 00 00 00 00 00 00 00 00 00"                    // custom, adornment, tag
    "00 00 00 2c 00 00 00 0a 00 00 00 00 00 00 00 05 00 01"  // paragraph: style sheet {0, 5}
    "00 00 00 00 00 00 00 6c 00 00 02 1c 00 00 00 01"        // first 0, left 108, right 540, before 1
    "00 00 00 00 00 00 00 00 00 00 00 00 00 00"              // spacing, new page, alignment, leading
    "00 00 00 06 41 63 74 69 6f 6e"                          // return key "Action"
    "00 00 00 0d 53 63 65 6e 65 20 48 65 61 64 69 6e 67"     // paginate as "Scene Heading"
    "00 00 00 01 37"                                         // shortcut "7"
    "00 00 00 08 4c 2d 41 63 74 69 6f 6e";                   // tab label "L-Action"

class KVElementTest : public ::testing::Test {
protected:
    // Held for the length of each test, since display names, style names and tab labels are asked
    // for at any point in it.
    sctest::LocalizedElementNames mNames;
};

TEST_F(KVElementTest, WritesItsRecordFieldByField) {
    // Not const, because writing stores the tab label in the element itself.
    KVElement shot = ShotElement();
    // Both sides are turned into hex text, so a mismatch prints readable bytes.
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes(kShotRecord)), kvtest::ToHex(sctest::RecordOf(shot)));
    EXPECT_EQ("L-Action", shot.GetTabLabel());
}

TEST_F(KVElementTest, ReadsBackWhatItWrote) {
    KVElement shot = ShotElement();
    const kvtest::Bytes record = sctest::RecordOf(shot);
    KVElement read = Named("Dialogue");
    ASSERT_EQ(kDialogue, read.GetTypeID());  // caches a kind that reading must forget
    // Reading replaces the whole of the old element, here a Dialogue, and must leave none of its
    // remembered answers behind.
    sctest::ReadRecord(record, read);
    EXPECT_EQ(shot, read);
    EXPECT_EQ("L-Action", read.GetTabLabel());
    EXPECT_EQ(kShot, read.GetTypeID());
    EXPECT_EQ(kSceneHeading, read.GetPaginateAsTypeID());
    EXPECT_EQ(5, read.GetParagraphSpec().GetStyleSheetID().GetParagraphStyleID());
}

TEST_F(KVElementTest, OnlyAnEmptyOrPlaceholderTabLabelIsReplacedOnWriting) {
    const struct {
        const char* stored;
        const char* written;
    } cases[] = {{"", "L-Action"}, {"dummy", "L-Action"}, {"Dummy", "Dummy"}, {"Mine", "Mine"}};
    // The placeholder is matched with its case: "dummy" is replaced, "Dummy" is kept as a label of
    // its own.
    for (const auto& c : cases) {
        KVElement source = ShotElement();
        kvtest::Bytes record = sctest::RecordOf(source);
        // Swap the written label for the stored one and read the element from that record.
        record.resize(record.size() - 12);
        const std::string label = c.stored;
        // The stored length leaves out its own four bytes (- 4) and includes the label's four-byte
        // count (+ 4). The full record has 157 bytes and 145 once the 12 of the old label are cut;
        // "dummy" then gives 145 - 4 + 4 + 5 = 150, while the original "L-Action" would give 153
        // again.
        const std::uint32_t length = static_cast<std::uint32_t>(record.size() - 4 + 4 + label.size());
        // Overwrites the length in place, highest byte first: 150 becomes 00 00 00 96.
        for (int i = 0; i < 4; ++i) record[i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
        // The count goes before the characters in the same byte order. An empty label is four zero
        // bytes and nothing more.
        for (int i = 0; i < 4; ++i) record.push_back(static_cast<std::uint8_t>(label.size() >> (24 - 8 * i)));
        record.insert(record.end(), label.begin(), label.end());
        KVElement read;
        sctest::ReadRecord(record, read);
        // Reading leaves the label as stored, even when it is empty or the placeholder.
        ASSERT_EQ(c.stored, read.GetTabLabel());
        // The bytes are thrown away; the call is made for what writing does to the label.
        sctest::RecordOf(read);
        EXPECT_EQ(c.written, read.GetTabLabel()) << c.stored;
    }
}

TEST_F(KVElementTest, AnOversizedCountInARecordFailsAsACorruptedFile) {
    KVElement shot = ShotElement();
    kvtest::Bytes record = sctest::RecordOf(shot);
    // Bytes 0 to 3 hold the record length, so byte 4 is the highest byte of the name's count. It
    // turns 00 00 00 04 into 7f 00 00 04, a count of 2,130,706,436.
    record[4] = 0x7f;  // the name's byte count now far exceeds the record
    KVElement read = Named("Action");
    try {
        sctest::ReadRecord(record, read);
        // Reached only if the read returns normally; without it a read that accepted the record
        // would let the test go on.
        FAIL() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ("Corrupted file", e.GetMessage());
    }
    // The read failed at its first field, and the element must still carry the name it had before.
    EXPECT_EQ("Action", read.GetName());
}

TEST_F(KVElementTest, AnElementVectorClaimingMoreElementsThanItsBytesFailsAtOnce) {
    // A count of 2^31-1 with no element records: no loop, no allocation, one clear error.
    const kvtest::Bytes bytes = kvtest::HexBytes("00 00 00 08 7f ff ff ff 00 00 00 00");
    // Starts with one element so that the check at the end can tell an untouched vector from a
    // cleared or grown one.
    std::vector<KVElement> elements(1, Named("Action"));
    // Works on the vector it is given, so a successful read would show up in elements.
    KVStreamObjectVector<KVElement> vector(elements);
    try {
        sctest::ReadRecord(bytes, vector);
        FAIL() << "no exception";
    } catch (const KVException& e) {
        EXPECT_EQ("Corrupted file", e.GetMessage());
    }
    ASSERT_EQ(1u, elements.size());
}

struct KindCase {
    const char* name;
    KVElementTypeID type;
    const char* displayName;
    const char* styleName;
};

// The seven common kinds take localized names, while the rest show their own name and use it in
// capitals as the style name. Names are matched with their case, so "action" is user-defined.
// "Invalid" is an ordinary name too and doesn't give the invalid kind.
const KindCase kKindCases[] = {
    {"General", kGeneral, "L-General", "GENERAL"},
    {"Scene Heading", kSceneHeading, "L-Scene Heading", "S-Scene Heading"},
    {"Action", kAction, "L-Action", "S-Action"},
    {"Character", kCharacter, "L-Character", "S-Character"},
    {"Parenthetical", kParenthetical, "L-Parenthetical", "S-Parenthetical"},
    {"Dialogue", kDialogue, "L-Dialogue", "S-Dialogue"},
    {"Transition", kTransition, "L-Transition", "S-Transition"},
    {"Shot", kShot, "Shot", "SHOT"},
    {"Act", kAct, "Act", "ACT"},
    {"Cast List", kCastList, "Cast List", "CAST LIST"},
    {"New Act", kNewAct, "New Act", "NEW ACT"},
    {"End of Act", kEndOfAct, "End of Act", "END OF ACT"},
    {"action", kUserDefined, "action", "ACTION"},
    {"Montage", kUserDefined, "Montage", "MONTAGE"},
    {"Invalid", kUserDefined, "Invalid", "INVALID"},
};

TEST_F(KVElementTest, KindDisplayNameAndStyleNameFollowTheName) {
    for (const KindCase& c : kKindCases) {
        // The element is const, so the kind must be obtainable without changing the element from
        // the caller's side.
        const KVElement element = Named(c.name);
        EXPECT_EQ(c.type, element.GetTypeID()) << c.name;
        EXPECT_EQ(c.displayName, element.GetDisplayName()) << c.name;
        EXPECT_EQ(c.styleName, element.GetStyleName()) << c.name;
    }
}

TEST_F(KVElementTest, RenamingResolvesTheKindAgain) {
    KVElement element = Named("Montage");
    // Makes the element work out its kind before the rename; otherwise a remembered kind that
    // outlived SetName would go unnoticed.
    ASSERT_EQ(kUserDefined, element.GetTypeID());
    element.SetName("Dialogue");
    EXPECT_EQ(kDialogue, element.GetTypeID());
}

TEST_F(KVElementTest, PaginateAsNamesAStandardKindOrFallsBackToTheOwnKind) {
    const struct {
        const char* name;
        const char* paginateAs;
        KVElementTypeID expected;
    } cases[] = {
        {"Action", "Shot", kShot},
        {"Action", "", kAction},
        {"Montage", "Montage", kUserDefined},
        {"Dialogue", "Insert", kDialogue},
        {"End of Act", "Character", kCharacter},
    };
    // "Shot" is a known kind and wins over Action. An empty text, or one that names no known kind
    // such as "Insert", falls back to the element's own kind, so Dialogue with "Insert" stays
    // Dialogue.
    for (const auto& c : cases) {
        KVElement element = Named(c.name);
        element.SetPaginateAs(c.paginateAs);
        EXPECT_EQ(c.expected, element.GetPaginateAsTypeID()) << c.name << " / " << c.paginateAs;
    }
}

TEST_F(KVElementTest, RenamingKeepsTheCachedPaginateAsKind) {
    KVElement element = Named("Action");
    // This first question is what fixes the answer. The kind is worked out from the name "Action"
    // and stays after the rename.
    ASSERT_EQ(kAction, element.GetPaginateAsTypeID());
    element.SetName("Dialogue");
    EXPECT_EQ(kAction, element.GetPaginateAsTypeID());
    // Setting the text drops the remembered answer even though it was empty before, so the next
    // question uses the new name.
    element.SetPaginateAs("");
    EXPECT_EQ(kDialogue, element.GetPaginateAsTypeID());
}

TEST_F(KVElementTest, ACopyStartsWithoutATabLabelAndAssignmentKeepsTheTargets) {
    KVElement written = ShotElement();
    sctest::RecordOf(written);
    ASSERT_EQ("L-Action", written.GetTabLabel());

    const KVElement copy(written);
    EXPECT_EQ("", copy.GetTabLabel());
    // The labels differ here, "L-Action" against none, so equality must leave the tab label out.
    EXPECT_EQ(written, copy);

    KVElement target = Named("Dialogue");
    sctest::RecordOf(target);
    ASSERT_EQ("L-Parenthetical", target.GetTabLabel());
    // Assignment takes over everything that equality looks at, and the kind, but leaves the
    // target's own label in place.
    target = written;
    EXPECT_EQ("L-Parenthetical", target.GetTabLabel());
    EXPECT_EQ(kShot, target.GetTypeID());
    EXPECT_EQ(written, target);
}

TEST_F(KVElementTest, AMovedElementKeepsItsTabLabel) {
    KVElement written = ShotElement();
    sctest::RecordOf(written);
    // Unlike a copy, a move carries the label along, both on construction and on assignment.
    KVElement moved(std::move(written));
    EXPECT_EQ("L-Action", moved.GetTabLabel());
    KVElement target = Named("Dialogue");
    target = std::move(moved);
    EXPECT_EQ("L-Action", target.GetTabLabel());
    EXPECT_EQ(kShot, target.GetTypeID());
}

TEST_F(KVElementTest, EqualityIgnoresTheCaseOfTheNameOnly) {
    KVElement a = ShotElement();
    KVElement b = ShotElement();
    b.SetName("SHOT");
    // Equal elements can still differ in kind, since kinds are matched with their case: "action"
    // is user-defined where "Action" is not.
    EXPECT_EQ(a, b);
    b.SetShortcut("7");
    // Shortcuts are compared with their case, so "a" and "A" make the elements unequal.
    a.SetShortcut("a");
    b.SetShortcut("A");
    EXPECT_NE(a, b);
}

TEST_F(KVElementTest, EqualityComparesStyleSheetsByParagraphStyleOnly) {
    KVElement a = ShotElement();
    KVElement b = ShotElement();
    // The first number, the sign of the second and the flag all differ from the style sheet set in
    // ShotElement, yet the two count as equal. Changing 5 to 6 is what makes a difference.
    b.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID(9, -5, false));
    EXPECT_EQ(a, b);
    b.GetParagraphSpec().SetStyleSheetID(KVStyleSheetID(0, 6, true));
    EXPECT_NE(a, b);
    // Makes the two equal again before the next single change, so that each inequality comes from
    // one field alone.
    b = a;
    b.GetParagraphSpec().SetLeading(1);
    EXPECT_NE(a, b);
    b = a;
    b.GetFontSpec().SetTagNumber(3);
    EXPECT_NE(a, b);
}

TEST_F(KVElementTest, ANewElementHasTheDefaultFormats) {
    const KVElement& element = KVElement::GetNullElement();
    EXPECT_EQ("", element.GetName());
    EXPECT_EQ(KVFontSpec(KVFontSpec::GetDefaultFontName(), 12, 0, KVColor::Black, KVColor::White),
              element.GetFontSpec());
    EXPECT_EQ(KVParagraphSpec(), element.GetParagraphSpec());
    // An element without a name is user-defined, not invalid.
    EXPECT_EQ(kUserDefined, element.GetTypeID());
}

// Tab retyping by kind, for a paragraph with text and an empty one, without and with Shift.
struct TabCase {
    KVElementTypeID kind;
    // A column that repeats the row's own kind means that Tab leaves the paragraph as it is.
    KVElementTypeID filled, filledShift, empty, emptyShift;
    const char* label;
};

// An action with text stays an action, while an empty one becomes a character cue, or a scene
// heading with Shift. For the seven common kinds the label names the result for an empty paragraph
// without Shift. The other rows don't follow this: a shot is never retyped but is labelled
// "L-Action".
const TabCase kTabCases[] = {
    {kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, "L-General"},
    {kUserDefined, kUserDefined, kUserDefined, kUserDefined, kUserDefined, "L-Action"},
    {kGeneral, kGeneral, kGeneral, kGeneral, kGeneral, "L-General"},
    {kSceneHeading, kAction, kTransition, kAction, kTransition, "L-Action"},
    {kAction, kAction, kAction, kCharacter, kSceneHeading, "L-Character"},
    {kCharacter, kParenthetical, kParenthetical, kTransition, kAction, "L-Transition"},
    {kParenthetical, kDialogue, kDialogue, kDialogue, kDialogue, "L-Dialogue"},
    {kDialogue, kParenthetical, kParenthetical, kParenthetical, kParenthetical, "L-Parenthetical"},
    {kTransition, kSceneHeading, kCharacter, kSceneHeading, kCharacter, "L-Scene Heading"},
    {kShot, kShot, kShot, kShot, kShot, "L-Action"},
    {kAct, kAct, kAct, kAct, kAct, "L-Action"},
    {kCastList, kCastList, kCastList, kCastList, kCastList, "L-Action"},
    {kNewAct, kNewAct, kNewAct, kNewAct, kNewAct, "L-Scene Heading"},
    {kEndOfAct, kEndOfAct, kEndOfAct, kEndOfAct, kEndOfAct, "New Act"},
};

TEST_F(KVElementTest, TabRetypesEachKindByShiftAndEmptiness) {
    using Kind = KVElement::KVElementType;
    for (const TabCase& c : kTabCases) {
        const Kind& kind = Kind::Get(c.kind);
        // An unknown code answers the invalid kind, so this makes sure that the row is tested
        // against the kind it names.
        ASSERT_EQ(c.kind, kind.GetTypeID());
        EXPECT_EQ(c.filled, kind.GetTabTypeID(KVTabShift::kUp, KVParagraphFill::kHasText)) << c.kind;
        EXPECT_EQ(c.filledShift, kind.GetTabTypeID(KVTabShift::kDown, KVParagraphFill::kHasText)) << c.kind;
        EXPECT_EQ(c.empty, kind.GetTabTypeID(KVTabShift::kUp, KVParagraphFill::kEmpty)) << c.kind;
        EXPECT_EQ(c.emptyShift, kind.GetTabTypeID(KVTabShift::kDown, KVParagraphFill::kEmpty)) << c.kind;
        EXPECT_EQ(c.label, kind.GetTabLabel()) << c.kind;
    }
}

// The element passes the question on to its kind, so the answers repeat rows of the table above:
// an empty action gives a cue, and a shot stays a shot.
TEST_F(KVElementTest, AnElementRetypesOnTabByItsKind) {
    EXPECT_EQ(kCharacter, Named("Action").GetTabTypeID(KVTabShift::kUp, KVParagraphFill::kEmpty));
    EXPECT_EQ(kSceneHeading, Named("Action").GetTabTypeID(KVTabShift::kDown, KVParagraphFill::kEmpty));
    EXPECT_EQ(kParenthetical, Named("Character").GetTabTypeID(KVTabShift::kUp, KVParagraphFill::kHasText));
    EXPECT_EQ(kShot, Named("Shot").GetTabTypeID(KVTabShift::kDown, KVParagraphFill::kEmpty));
}

TEST_F(KVElementTest, CodesWithoutAKindAnswerTheInvalidKind) {
    using Kind = KVElement::KVElementType;
    // Compares addresses: a negative code, the limit itself and a value far beyond it all answer
    // the one shared invalid kind rather than null.
    for (KVElementTypeID code : {kUnusedCode, -1, kCodeLimit, 1000})
        EXPECT_EQ(&Kind::Invalid(), &Kind::Get(code)) << code;
    EXPECT_EQ(&Kind::Get(kAction), &Kind::Get(kAction));
}

}  // namespace
