/*
 * Tests the byte layout of a text's side data and how it reads back, along with the highlight,
 * scene-number and note-manager accessors around it. Small helpers turn stream objects into byte
 * vectors and back, and a walker steps through written bytes item by item, so that a test can
 * compare each item with a freshly built default or patch it in place. The layout is positional:
 * several tests reach an item by skipping a fixed number of records, so a change of item order
 * must be carried into those counts too. The fixture supplies one open script and its text, and
 * reading is done into a second, new script, so that values left in the first cannot hide a loss.
 */
#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Text/KVSPTextData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using ScriptTesting::SCOpenScriptFixture;

// Copies the block from its start to its full length, whatever the stream position, so the result
// stays valid after the block is gone.
Bytes BytesOf(const KVMemObject& block) {
    return Bytes(block.GetData(), block.GetData() + block.GetLength());
}

KVMemObject BlockOf(const Bytes& bytes) {
    KVMemObject block;
    // An empty vector may give a null data pointer, so nothing is written for it and the block
    // just stays empty.
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    // Rewinds so that a stream opened on the returned block starts at its first byte, not behind
    // what was just written.
    block.SetPosition(0);
    return block;
}

// What the object's Write puts down.
Bytes BodyOf(KVStreamObject& object) {
    // The block must outlive the stream that writes to it. The inner scope then ends the stream
    // before the bytes are copied out, so the copy is taken from finished output.
    KVMemObject block;
    {
        KVOStream out(block);
        object.Write(out);
    }
    return BytesOf(block);
}

// Takes the left side by value, so it can be extended and returned without touching the caller's
// vector. The right side is appended unchanged: Int32(4) + kEmptyVector gives the eight bytes 00
// 00 00 04 00 00 00 00.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Int32(std::int32_t value) {
    // Going through the unsigned type makes the shifts well defined for negative values. The
    // highest byte comes first, so 4 becomes 00 00 00 04 and -1 becomes FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
}

// Walks a written side-data record item by item.
class RecordWalker {
public:
    explicit RecordWalker(const Bytes& bytes) : mBytes(bytes) {}

    // Reads at an absolute offset and does not move the position. Each byte is widened to unsigned
    // before shifting, because a byte of 0x80 or more shifted by 24 would not fit a signed int.
    // Nothing checks that four bytes are left, so the caller must know they are there.
    std::int32_t Int32At(std::size_t at) const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(mBytes[at]) << 24 |
                                         static_cast<std::uint32_t>(mBytes[at + 1]) << 16 |
                                         static_cast<std::uint32_t>(mBytes[at + 2]) << 8 | mBytes[at + 3]);
    }
    // The body of the next record.
    Bytes Record() {
        // A record is a four-byte length followed by that many bytes. The length is used as found
        // and not compared with what is left, so walk only complete records.
        const auto length = static_cast<std::size_t>(Int32At(mPosition));
        Bytes body(mBytes.begin() + static_cast<std::ptrdiff_t>(mPosition + 4),
                   mBytes.begin() + static_cast<std::ptrdiff_t>(mPosition + 4 + length));
        // Steps over the prefix as well as the body: a record with an 8-byte body moves the
        // position by 12.
        mPosition += 4 + length;
        return body;
    }
    // Counts length-prefixed records only. Flags have no length in front of them, so a test that
    // wants an item behind a flag must step over that flag with Bool().
    void SkipRecords(int count) {
        for (int i = 0; i < count; ++i) Record();
    }
    // A flag takes two bytes, high byte first. The number itself is returned rather than a bool,
    // so a test can tell a written 1 from some other non-zero value.
    std::int16_t Bool() {
        const auto value = static_cast<std::int16_t>(mBytes[mPosition] << 8 | mBytes[mPosition + 1]);
        mPosition += 2;
        return value;
    }
    // Same shape as a record, a four-byte length and then the characters, with no terminator: ". "
    // takes six bytes.
    std::string String() {
        const auto length = static_cast<std::size_t>(Int32At(mPosition));
        std::string text(mBytes.begin() + static_cast<std::ptrdiff_t>(mPosition + 4),
                         mBytes.begin() + static_cast<std::ptrdiff_t>(mPosition + 4 + length));
        mPosition += 4 + length;
        return text;
    }
    // Offset of the next unread item, counting its length prefix. Tests note it before and after
    // an item to patch or replace exactly those bytes.
    std::size_t Position() const { return mPosition; }
    bool AtEnd() const { return mPosition == mBytes.size(); }

private:
    // Held by reference, so the vector must outlive the walker. Store the bytes in a named
    // variable first; a walker built on a temporary would be left dangling.
    const Bytes& mBytes;
    std::size_t mPosition = 0;
};

// A list's body is its element count followed by the elements, so an empty list is just a zero
// count.
const Bytes kEmptyVector = Int32(0);

// Inherits the open script and its text as mScript and mText. The text belongs to the script, so
// mText and whatever Data() returned are unusable once mScript is reset.
class KVSPTextDataTest : public SCOpenScriptFixture {
protected:
    KVSPTextData& Data() { return mText->GetTextData(); }

    // The side data's own fields (its Write, without the record around it).
    Bytes WrittenData() { return BodyOf(Data()); }

    // The whole text written, then read into a new script's text.
    std::unique_ptr<KVScript> RoundTrip() { return ReadBackInNewScript(*mText); }

    // Reads fields into the side data of a new script's text.
    static void ReadInto(KVSPTextData& data, const Bytes& bytes) {
        // Calls Read directly, so the bytes must be bare fields as WrittenData() gives them. Bytes
        // made with WriteObject have a length in front and need ReadObject instead. The block is
        // declared before the stream because the stream reads from it.
        KVMemObject block = BlockOf(bytes);
        KVIStream in(block);
        data.Read(in);
    }

    static std::vector<std::string> NamesOf(const std::vector<KVNameObject>& names) {
        std::vector<std::string> result;
        for (const KVNameObject& name : names) result.push_back(name.GetName());
        return result;
    }
};

}  // namespace

// This walk is the reference for the item order that the skip counts in the other tests rely on.
// Expected bodies come from freshly built objects where possible, so a change in how such a class
// writes itself does not break the test, while a changed order or default does.
TEST_F(KVSPTextDataTest, ANewTextWritesEveryItemInOrderWithItsDefaults) {
    const Bytes bytes = WrittenData();
    RecordWalker walk(bytes);
    // The length of the outer record is already consumed by the walker. What remains is a nested
    // length of 4 and a count of 0.
    EXPECT_EQ(walk.Record(), Int32(4) + kEmptyVector);  // one nested list, of no paragraph runs
    KVStreamObjectVector<KVElement> elements(mScript->GetElements().GetElements());
    EXPECT_EQ(walk.Record(), BodyOf(elements));
    KVSet strings;
    EXPECT_EQ(walk.Record(), BodyOf(strings));
    // These seven are records 3 to 9, counting from 0, which puts the header at record 10.
    for (int list = 0; list < 7; ++list) EXPECT_EQ(walk.Record(), kEmptyVector) << list;  // SmartType, macros
    KVHeaderMgr header;
    EXPECT_EQ(walk.Record(), BodyOf(header));
    EXPECT_EQ(walk.Bool(), 0);
    EXPECT_EQ(walk.Bool(), 0);
    EXPECT_EQ(walk.Bool(), 1);
    EXPECT_EQ(walk.Bool(), 0);
    KVRevisionMgr revisions;
    EXPECT_EQ(walk.Record(), BodyOf(revisions));
    EXPECT_EQ(walk.Record(), Int32(4) + kEmptyVector);  // no locked pages, no end run
    EXPECT_EQ(walk.Record(), BodyOf(mText->GetScriptNoteMgr()));
    KVMoreContinued marks;
    EXPECT_EQ(walk.Record(), BodyOf(marks));
    KVDeletionMgr deletions;
    EXPECT_EQ(walk.Record(), BodyOf(deletions));
    EXPECT_EQ(walk.Record(), kEmptyVector);  // dual dialogues
    EXPECT_EQ(walk.Record(), kEmptyVector);  // actors
    KVVoicePrefs voice;
    EXPECT_EQ(walk.Record(), BodyOf(voice));
    KVIndexCardPrefs cards;
    EXPECT_EQ(walk.Record(), BodyOf(cards));
    // Built on the same text as the manager it is compared with, but otherwise left at its
    // defaults.
    KVSceneNumberMgr numbers(mText);
    EXPECT_EQ(walk.Record(), BodyOf(numbers));
    EXPECT_EQ(walk.Bool(), 1);
    EXPECT_EQ(walk.String(), "Cast List");
    EXPECT_EQ(walk.Bool(), 1);
    EXPECT_EQ(walk.String(), ". ");
    EXPECT_EQ(walk.String(), " - ");
    std::vector<KVNamedColor> menu = Data().GetNamedColors();
    KVStreamObjectVector<KVNamedColor> colors(menu);
    EXPECT_EQ(walk.Record(), BodyOf(colors));
    EXPECT_EQ(walk.Record(), kEmptyVector);  // alternates
    // Fails if an item is added behind the alternates, so a new field cannot go into the format
    // without this list being extended.
    EXPECT_TRUE(walk.AtEnd());
}

TEST_F(KVSPTextDataTest, ANewScriptsTextNamesTheColourMenusColours) {
    const std::vector<KVNamedColor>& named = Data().GetNamedColors();
    // Asserted, not just expected, because the lines below index into the list and would read past
    // its end if it were shorter.
    ASSERT_EQ(named.size(), 15u);
    EXPECT_EQ(named.front(), KVNamedColor(KVColor::None, "None"));
    EXPECT_EQ(named[1], KVNamedColor(KVColor::Pink, "Pink"));
    EXPECT_EQ(named.back(), KVNamedColor(KVColor::White, "White"));
}

// Each list gets one distinct name, so a pair of swapped lists shows up both in the written order
// and after reading.
TEST_F(KVSPTextDataTest, TheSmartTypeListsAreWrittenInTheirStoredOrder) {
    Data().GetSmartTypeCharacters() = {KVCharacter("ANNA")};
    Data().GetSmartTypeExtensions() = {KVNameObject("V.O.")};
    Data().GetSmartTypeSceneIntros() = {KVNameObject("INT.")};
    Data().GetSmartTypeLocations() = {KVNameObject("HOUSE")};
    Data().GetSmartTypeTimesOfDay() = {KVNameObject("NIGHT")};
    Data().GetSmartTypeTransitions() = {KVNameObject("CUT TO:")};
    const Bytes bytes = WrittenData();
    RecordWalker walk(bytes);
    // Skips the paragraph runs, the elements, the strings and the character list, which leaves the
    // walk at the extensions. The characters are checked only after reading back.
    walk.SkipRecords(4);
    std::vector<std::string> order;
    for (int list = 0; list < 5; ++list) {
        const Bytes body = walk.Record();
        RecordWalker names(body);
        ASSERT_EQ(names.Int32At(0), 1);
        // Drops the element count, leaving the one element as a record of its own. For "INT." the
        // list body starts 00 00 00 01, then comes the element's length, then the name's length 00
        // 00 00 04 and its four characters. The two inner walkers peel off one of these layers
        // each.
        Bytes element(body.begin() + 4, body.end());
        RecordWalker inner(element);
        const Bytes name = inner.Record();
        RecordWalker text(name);
        order.push_back(text.String());
    }
    // The written order differs from the order in which the lists are filled above: the
    // transitions come second, straight after the extensions.
    EXPECT_EQ(order, (std::vector<std::string>{"V.O.", "CUT TO:", "INT.", "HOUSE", "NIGHT"}));

    std::unique_ptr<KVScript> copy = MakeScript();
    KVSPTextData& read = copy->GetText()->GetTextData();
    ReadInto(read, bytes);
    EXPECT_EQ(read.GetSmartTypeCharacters().at(0).GetName(), "ANNA");
    EXPECT_EQ(NamesOf(read.GetSmartTypeExtensions()), std::vector<std::string>{"V.O."});
    EXPECT_EQ(NamesOf(read.GetSmartTypeTransitions()), std::vector<std::string>{"CUT TO:"});
    EXPECT_EQ(NamesOf(read.GetSmartTypeSceneIntros()), std::vector<std::string>{"INT."});
    EXPECT_EQ(NamesOf(read.GetSmartTypeLocations()), std::vector<std::string>{"HOUSE"});
    EXPECT_EQ(NamesOf(read.GetSmartTypeTimesOfDay()), std::vector<std::string>{"NIGHT"});
}

TEST_F(KVSPTextDataTest, TheHeaderItemIsAlwaysADefaultManagerAndIsDiscardedOnReading) {
    // Gives the text a header that differs from a default one. Without it, the comparison below
    // could not tell a default manager from the text's own.
    mText->GetMultiPageData().headerMgr.GetHeaderText().SetText(KVString("MY HEADER"), KVRangeSpec(0, 0));
    Bytes bytes = WrittenData();
    RecordWalker walk(bytes);
    // Ten records come before the header: runs, elements, strings and the seven lists.
    walk.SkipRecords(10);
    const std::size_t headerAt = walk.Position();
    KVHeaderMgr fresh;
    EXPECT_EQ(walk.Record(), BodyOf(fresh));
    const std::size_t headerEnd = walk.Position();

    // A record holding this text's header in that place leaves the reader's headers alone.
    KVMemObject headerBlock;
    {
        KVOStream out(headerBlock);
        // WriteObject puts the length in front of the body. The span from headerAt to headerEnd
        // includes the old length as well, so one whole record replaces another even though their
        // sizes may differ.
        out.WriteObject(mText->GetMultiPageData().headerMgr);
    }
    Bytes spliced(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(headerAt));
    spliced = spliced + BytesOf(headerBlock);
    spliced.insert(spliced.end(), bytes.begin() + static_cast<std::ptrdiff_t>(headerEnd), bytes.end());
    std::unique_ptr<KVScript> copy = MakeScript();
    KVHeaderMgr& copyHeaders = copy->GetText()->GetMultiPageData().headerMgr;
    // Taken before reading, because the reader's headers are compared with their own earlier state
    // and not with the header in the bytes.
    const Bytes headersBefore = BodyOf(copyHeaders);
    ReadInto(copy->GetText()->GetTextData(), spliced);
    EXPECT_EQ(BodyOf(copyHeaders), headersBefore);
    EXPECT_EQ(copy->GetText()->GetTextData().GetCastListElementName(), "Cast List");
}

TEST_F(KVSPTextDataTest, TheBoolAfterTheHeaderIsWrittenFalseAndIgnoredOnReading) {
    Bytes bytes = WrittenData();
    RecordWalker walk(bytes);
    // Eleven records, the header being the last of them, so the position is at the first of the
    // four flags.
    walk.SkipRecords(11);
    const std::size_t at = walk.Position();
    EXPECT_EQ(walk.Bool(), 0);
    // Changes the low byte of the two-byte flag, so 00 00 becomes 00 01 and would read as true if
    // it were used.
    bytes[at + 1] = 1;
    std::unique_ptr<KVScript> copy = MakeScript();
    KVSPTextData& read = copy->GetText()->GetTextData();
    ReadInto(read, bytes);
    EXPECT_FALSE(read.GetFirstSwitch());
    EXPECT_TRUE(read.GetBreakDialogueAndActionAtSentences());
    // Writing the reader's data again shows that the set flag was not kept anywhere: the item
    // comes out as 0 once more.
    const Bytes rewritten = BodyOf(read);
    RecordWalker rewalk(rewritten);
    rewalk.SkipRecords(11);
    EXPECT_EQ(rewalk.Bool(), 0);
}

TEST_F(KVSPTextDataTest, AWriteAndReadThroughTheTextKeepsEverything) {
    // The values set here differ from those of a new script, such as " -- " against " - " for the
    // separator, so an item dropped on the way shows up as a default in the copy.
    mText->SetText(KVString("INT. HOUSE\rShe waits."), KVRangeSpec(0, 0));
    KVSPParagraphRun run;
    run.SetSceneNumber("12");
    // The run must carry data to reach the copy, since runs without any are left out on saving;
    // the scene number provides it.
    mText->GetParagraphDataMgr()->SetRunAt(run, 0);
    mScript->GetElements().GetElements().back().SetName("Renamed");
    mScript->GetMoreContinued().SetMarkerText(KVMoreContinued::kDialogueBottom, "(MORE...)");
    mScript->GetDeletionMgr().AddDeletionRun(3, 5);
    mText->GetScriptNoteMgr().CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, 9, 0);
    Data().GetNamedColors() = {KVNamedColor(KVColor::Mint, "Sea")};
    Data().GetMacros() = {KVMacroObject("Int", "INT. ", "Scene Heading", "Action")};
    Data().GetDualDialogues() = {KVDualDialogueObject(7)};
    Data().GetActors() = {KVActor("Narrator")};
    Data().SetTimeOfDaySeparator(" -- ");
    Data().SetCastListElementName("Cast");
    Data().SetCastListSwitch(false);
    mText->SetBreakDialogueAndActionAtSentences(false);

    std::unique_ptr<KVScript> copy = RoundTrip();
    KVSPText& text = *copy->GetText();
    KVSPTextData& read = text.GetTextData();
    // A fatal check, because front() on an empty list is undefined. The other size checks in this
    // test guard their front() calls in the same way.
    ASSERT_EQ(text.GetParagraphDataMgr()->GetRunCount(), 1);
    EXPECT_EQ(text.GetParagraphDataMgr()->GetRuns().front().GetSceneNumber(), "12");
    EXPECT_EQ(copy->GetElements().GetElements().back().GetName(), "Renamed");
    EXPECT_EQ(copy->GetMoreContinued().GetMarkerText(KVMoreContinued::kDialogueBottom), "(MORE...)");
    ASSERT_EQ(copy->GetDeletionMgr().GetDeletionRuns().size(), 1u);
    EXPECT_NE(text.GetScriptNoteMgr().GetNote(9), nullptr);
    EXPECT_EQ(read.GetNamedColors(), (std::vector<KVNamedColor>{KVNamedColor(KVColor::Mint, "Sea")}));
    ASSERT_EQ(read.GetMacros().size(), 1u);
    EXPECT_EQ(read.GetMacros().front().GetTransition(), "Action");
    ASSERT_EQ(read.GetDualDialogues().size(), 1u);
    EXPECT_EQ(read.GetDualDialogues().front().GetOffset(), 7);
    ASSERT_EQ(read.GetActors().size(), 1u);
    EXPECT_EQ(read.GetActors().front().GetName(), "Narrator");
    EXPECT_EQ(read.GetTimeOfDaySeparator(), " -- ");
    // The cast-list settings read were applied to the script; the text then holds the standard ones.
    EXPECT_EQ(copy->GetAppliedCastListSettings().elementName, "Cast");
    EXPECT_FALSE(copy->GetAppliedCastListSettings().generate);
    EXPECT_EQ(read.GetCastListElementName(), "Cast List");
    EXPECT_TRUE(read.GetCastListSwitch());
    EXPECT_FALSE(text.GetBreakDialogueAndActionAtSentences());
}

// Saving leaves out a run without data, but never takes it from the open document.
TEST_F(KVSPTextDataTest, ARunWithoutDataIsLeftOutOfTheRecordButKeptInTheText) {
    mText->SetText(KVString("INT. HOUSE\rShe waits."), KVRangeSpec(0, 0));
    KVSPParagraphRun numbered;
    numbered.SetSceneNumber("1");
    mText->GetParagraphDataMgr()->SetRunAt(numbered, 0);
    // 11 is the start of the second paragraph: "INT. HOUSE" takes offsets 0 to 9 and the return is
    // at 10.
    mText->GetParagraphDataMgr()->SetRunAt(KVSPParagraphRun(), 11);
    ASSERT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), 2);
    std::unique_ptr<KVScript> copy = RoundTrip();
    // Counted after writing, so it would catch a save that prunes the live list instead of
    // skipping the empty run.
    EXPECT_EQ(mText->GetParagraphDataMgr()->GetRunCount(), 2);
    EXPECT_EQ(copy->GetText()->GetParagraphDataMgr()->GetRunCount(), 1);
}

TEST_F(KVSPTextDataTest, ADamagedRecordFailsAsCorruptedAndLeavesTheTextUsable) {
    Data().GetSmartTypeLocations() = {KVNameObject("HOUSE")};
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(Data());
    }
    const Bytes whole = BytesOf(block);
    // The cuts hit different depths. Six bytes leave the outer length and half of the first item's
    // length. Cutting three off the end leaves the last list, which is empty, with its length and
    // one byte of its count, so everything before it has been readable.
    for (const std::size_t cut : {std::size_t{6}, whole.size() / 4, whole.size() / 2, whole.size() - 3}) {
        std::unique_ptr<KVScript> copy = MakeScript();
        KVSPTextData& read = copy->GetText()->GetTextData();
        // A marker that is not in the written data, where this list is empty. It shows whether a
        // failed read has already replaced anything.
        read.GetSmartTypeTransitions() = {KVNameObject("FADE IN:")};
        KVMemObject cutBlock =
            BlockOf(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        KVIStream in(cutBlock);
        // Written out instead of using EXPECT_THROW so that the message can be checked too.
        // ADD_FAILURE covers the case where the shortened record is read without an error.
        try {
            in.ReadObject(read);
            ADD_FAILURE() << "no error at cut " << cut;
        } catch (const KVException& error) {
            EXPECT_EQ(error.GetMessage(), "Corrupted file") << cut;
        }
        // Must hold for the late cuts as well, where the transitions lie before the cut. A reader
        // that stored each list as soon as it was read would fail here, so values may only be
        // taken over once reading has succeeded.
        EXPECT_EQ(NamesOf(read.GetSmartTypeTransitions()), std::vector<std::string>{"FADE IN:"}) << cut;
        KVMemObject again;
        KVOStream out(again);
        // Writing the object again checks that the failed read left it in a state that can still
        // be saved.
        EXPECT_NO_THROW(out.WriteObject(read)) << cut;
    }
}

TEST_F(KVSPTextDataTest, AHugeListCountFailsAsCorruptedAndKeepsTheList) {
    Data().GetSmartTypeExtensions() = {KVNameObject("O.S.")};
    Bytes bytes = WrittenData();
    RecordWalker walk(bytes);
    walk.SkipRecords(4);
    const std::size_t extensions = walk.Position();
    const Bytes huge = Int32(0x7FFFFFFF);
    // The record starts with its length, so the count is four bytes in. It goes from 1 to
    // 2147483647 while the length and the single element stay as they were, so the count promises
    // far more than the record holds.
    std::copy(huge.begin(), huge.end(), bytes.begin() + static_cast<std::ptrdiff_t>(extensions + 4));
    std::unique_ptr<KVScript> copy = MakeScript();
    KVSPTextData& read = copy->GetText()->GetTextData();
    read.GetSmartTypeExtensions() = {KVNameObject("CONT'D")};
    EXPECT_THROW(ReadInto(read, bytes), KVException);
    // The old name survives, so the list must not be cleared or resized before the count has
    // proved good.
    EXPECT_EQ(NamesOf(read.GetSmartTypeExtensions()), std::vector<std::string>{"CONT'D"});
}

TEST_F(KVSPTextDataTest, TheSceneNumberingSchemeIsKeptByTheManager) {
    EXPECT_EQ(mText->GetSceneNumberingScheme(), KVSceneNumberMgr::kLettersAfter);
    mText->SetSceneNumberingScheme(KVSceneNumberMgr::kLettersBefore);
    EXPECT_EQ(Data().GetSceneNumberMgr()->GetNumberingScheme(), KVSceneNumberMgr::kLettersBefore);
    // Here null is accepted and removes the manager. The scheme then falls back to kLettersAfter,
    // although kLettersBefore was set just before, because it is stored in the manager and nowhere
    // else.
    mText->SetSceneNumberMgr(nullptr);
    EXPECT_EQ(mText->GetSceneNumberingScheme(), KVSceneNumberMgr::kLettersAfter);
    // With no manager present, setting a scheme has to create one. The checks below require it to
    // belong to this text and to hold the new scheme.
    mText->SetSceneNumberingScheme(KVSceneNumberMgr::kLettersBefore);
    ASSERT_NE(Data().GetSceneNumberMgr(), nullptr);
    EXPECT_EQ(Data().GetSceneNumberMgr()->GetText(), mText);
    EXPECT_EQ(mText->GetSceneNumberingScheme(), KVSceneNumberMgr::kLettersBefore);
}

TEST_F(KVSPTextDataTest, AnInstalledNoteManagerIsBorrowedAndReadInPlace) {
    // Owned by the test throughout. Installing it passes only a pointer, so it has to outlive its
    // use by the text.
    auto installed = std::make_unique<KVScriptNoteMgr>(*mText);
    EXPECT_FALSE(Data().IsScriptNoteMgrBorrowed());
    mText->SetScriptNoteMgr(installed.get());
    EXPECT_TRUE(Data().IsScriptNoteMgrBorrowed());
    EXPECT_EQ(&mText->GetScriptNoteMgr(), installed.get());
    // Installing it again must not delete it.
    mText->SetScriptNoteMgr(installed.get());
    installed->CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, 4, 0);
    // Unlike the scene-number manager, the note manager cannot be removed: null is refused with an
    // assertion.
    EXPECT_THROW(mText->SetScriptNoteMgr(nullptr), KVAssert);
    // Destroys the script while the borrowed manager is still installed. The note found afterwards
    // shows that the manager was not deleted along with it. mText is cleared because it pointed
    // into the destroyed script.
    mScript.reset();
    mText = nullptr;
    EXPECT_NE(installed->GetNote(4), nullptr);
}

TEST_F(KVSPTextDataTest, CharacterHighlightsAreFoundIgnoringCaseOrAddedInWhite) {
    KVCharacterHighlight& anna = Data().FindCharacterHighlight("Anna");
    // Set through the returned reference before another name is looked up. Adding an entry to a
    // vector may move the existing ones, so do not keep such a reference across a call that can
    // add.
    anna.highlighted = true;
    EXPECT_TRUE(Data().FindCharacterHighlight("ANNA").highlighted);
    const KVCharacterHighlight& ben = Data().FindCharacterHighlight("Ben");
    EXPECT_FALSE(ben.highlighted);
    EXPECT_EQ(ben.color, KVColor::White);
    // Two entries from three lookups: "ANNA" matched the existing "Anna", and only "Ben" was
    // added.
    EXPECT_EQ(Data().GetCharacterHighlights().size(), 2u);
    // Replaces the whole list, so the entries for Anna and Ben are gone afterwards.
    mScript->SetCharacterHighlights({{"CARL", true, KVColor::Red}});
    EXPECT_EQ(Data().GetCharacterHighlights(),
              (std::vector<KVCharacterHighlight>{{"CARL", true, KVColor::Red}}));
    EXPECT_TRUE(mScript->GetCharacterHighlights().empty());  // no speaking characters yet
}

// A name is found as KVString::EqualsNoCase matches it, in ASCII and beyond it (a long s is an
// s, one byte longer), and only a name of the same letters is found: neighbouring ASCII signs
// that differ by the case bit are no letters.
TEST_F(KVSPTextDataTest, AHighlightIsLookedUpByItsNameInAnyLetterCase) {
    // Every entry is highlighted, so the highlighted flag of a lookup result tells a match from a
    // miss, which comes back unhighlighted.
    const std::vector<KVCharacterHighlight> entries = {{"ANNA", true, KVColor::Red},
                                                       {"[X]", true, KVColor::Blue},
                                                       {"\xC3\x89LISE", true, KVColor::Green},
                                                       {"BOSS", true, KVColor::Yellow}};
    Data().GetCharacterHighlights() = entries;
    // '[' is 0x5B and '{' is 0x7B, the same distance of 0x20 as between 'X' and 'x', so folding by
    // that bit alone would wrongly match "{x}" with "[X]". When adding names, note that a hex
    // escape swallows following hex digits: a letter from A to F right after one needs a split
    // literal.
    const struct {
        const char* name;
        bool found;
    } cases[] = {{"ANNA", true}, {"anna", true}, {"AnNa", true}, {"ANN", false},         {"ANNAS", false},
                 {"[X]", true},  {"{x}", false}, {"[x]", true},  {"\xC3\xA9lise", true}, {"ELISE", false},
                 {"", false},    {"bOsS", true}, {"BOS", false}};
    for (const auto& c : cases)
        EXPECT_EQ(Data().LookUpCharacterHighlight(c.name).highlighted, c.found) << c.name;
    // The expected result is computed with EqualsNoCase over the entries instead of being fixed
    // here, so the lookup has to agree with that comparison even when the matching names differ in
    // byte length.
    for (const char* name : {"BO\xC5\xBFS", "\xC5\xBFOSS", "BOS\xC5\xBF", "\xC3\xA9LISE", "\xC3\x89lisE"}) {
        const bool matches = std::any_of(
            entries.begin(), entries.end(),
            [name](const KVCharacterHighlight& e) { return KVString(name).EqualsNoCase(KVString(e.name)); });
        EXPECT_EQ(Data().LookUpCharacterHighlight(name).highlighted, matches) << name;
    }
    // Compares addresses: the lookup must return the stored entry itself, not a copy. The size
    // check after it confirms that none of the lookups added an entry.
    EXPECT_EQ(&Data().FindCharacterHighlight("anna"), &Data().GetCharacterHighlights()[0]);
    EXPECT_EQ(Data().GetCharacterHighlights().size(), entries.size());
}

// On a data stream each item carries its stream id (-1 where it has none) and still reads back.
TEST_F(KVSPTextDataTest, OnADataStreamTheItemsCarryTheirIdsAndReadBack) {
    Data().GetSmartTypeLocations() = {KVNameObject("HOUSE")};
    Data().GetSmartTypeTimesOfDay() = {KVNameObject("DAY")};
    KVMemObject block;
    {
        KVODataStream out(block);
        out.WriteObject(Data());
    }
    const Bytes bytes = BytesOf(block);
    const std::string text(bytes.begin(), bytes.end());
    std::size_t previous = 0;
    // Looks for the first place of each id in the raw bytes and requires the places to rise. This
    // checks the order of the items without depending on the exact layout around each id.
    for (const char* id : {"eLEM", "sTCH", "sTCE", "sTTR", "sTSI", "sTST", "mCRO", "rVIS", "sNTE", "aCTR"}) {
        const std::size_t at = text.find(id);
        // Stops the test if an id is missing, since npos is the largest value and would pass the
        // comparison below.
        ASSERT_NE(at, std::string::npos) << id;
        EXPECT_GT(at, previous) << id;
        previous = at;
    }
    std::unique_ptr<KVScript> copy = MakeScript();
    KVSPTextData& read = copy->GetText()->GetTextData();
    // The same block was just written to, so it is rewound before being read. The reader has to be
    // a data stream as well, to match the ids in the bytes.
    block.SetPosition(0);
    KVIDataStream in(block);
    in.ReadObject(read);
    EXPECT_EQ(NamesOf(read.GetSmartTypeLocations()), std::vector<std::string>{"HOUSE"});
    EXPECT_EQ(NamesOf(read.GetSmartTypeTimesOfDay()), std::vector<std::string>{"DAY"});
    EXPECT_EQ(read.GetNamedColors().size(), 15u);
}
