// Version-4 documents read into new screenplays: recognition, the records converted in file
// order, the handlers removed after every read, damaged files refused.
#include "interchange/Legacy/KVFourFileReader.h"

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/stream/TEKeyHandlers.h"
#include "interchange/Legacy/K4PackObjects.h"
#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementList.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Notes/KVScriptNoteEmbeddedRef.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Text/KVSPTextData.h"
#include "tests/interchange/support/ICFixture.h"
#include "tests/interchange/support/ICFourFileWriter.h"
#include "tests/support/KVScriptedAlerts.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using namespace InterchangeTesting;
using ScriptTesting::SCParagraph;
using R = KVFourFileReader;

const std::vector<SCParagraph> kScript{{"INT. HOUSE - DAY", SH}, {"Anna waits.", A}, {"ANNA", C},
                                       {"(softly)", P},          {"Hello.", D},      {"CUT TO:", T}};

class KVFourFileReaderTest : public ICFixture {
protected:
    void SetUp() override {
        ICFixture::SetUp();
        // The paragraphs go in after the base SetUp, which opens the script they are put into.
        // Every file that File() makes is then written from this text.
        ScriptTesting::FillParagraphs(*mScript, kScript);
    }
    void TearDown() override {
        // The document that was read is let go before the base fixture is torn down, so it does
        // not outlive the environment it was made in.
        mRead.reset();
        ICFixture::TearDown();
    }

    // The source script's file with the element records (old names) and the further records.
    std::string File(std::vector<ICFourRecord> records = {}, std::int64_t cutAt = -1) {
        // The element records go in front of whatever the test adds, so they come first among the
        // key records. The vector is a copy, so the caller's list stays as it was.
        records.insert(records.begin(),
                       ArrayRecord(R::kElementsKey, ElementRecordsOf(mText->GetElements(), true)));
        return MakeFourFile(*mText, records, cutAt);
    }

    // Reads the bytes into a new screenplay document (kept in mRead); the failure's text when
    // the read threw.
    std::string Read(const std::string& bytes) {
        // Each call starts from a new document, so a test can read several files in turn without
        // one result showing in the next. The document stays in mRead even when the read throws.
        // ReadText() needs one call of this before it, as mRead is empty until then.
        mRead = std::make_shared<KVSPDocument>(nullptr);
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        try {
            KVFourFileReader().Read(stream, *mRead);
        } catch (const KVException& failure) {
            return failure.what();
        }
        return {};
    }

    KVSPText& ReadText() { return *mRead->GetText(); }

    bool IsFourFile(const std::string& bytes) {
        KVMemObject block = BlockOf(bytes);
        KVIStream stream(block);
        const bool four = KVFourFileReader().IsFourFile(stream);
        // Recognition has to put the stream back at its start whether the answer is yes or no,
        // otherwise a read that followed on the same stream would miss the header.
        EXPECT_EQ(0, stream.GetPosition());
        return four;
    }

    // Counts the reader's keys that still have a handler in the engine globals. Those globals are
    // shared by the whole process rather than owned by a document, so a handler left behind would
    // still be there for the next read. Zero is the only good result, after a failed read as well.
    static int HandlersLeft() {
        int left = 0;
        for (const std::int16_t key : R::kRegistrationOrder) {
            TextEngine::KeyHandler handler;
            handler.key = key;
            // The lookup goes by the key alone, and a status of 0 means that a handler was found.
            if (TextEngine::GetKeyHandler(KVFolioWrapper::GetEngineGlobals(), &handler) == 0) ++left;
        }
        return left;
    }

    std::shared_ptr<KVSPDocument> mRead;
};

TEST_F(KVFourFileReaderTest, AFileIsRecognisedByItsHeaderLengthAndTheEngineSignature) {
    const std::string file = File();
    EXPECT_TRUE(IsFourFile(file));
    std::string wrongLength = file;
    // The header opens with its own length, high byte first, so 20 is stored as 00 00 00 14.
    // Changing the fourth byte to 0x15 makes it claim 21.
    wrongLength[3] = 0x15;
    EXPECT_FALSE(IsFourFile(wrongLength));
    std::string wrongSignature = file;
    // The file header takes 20 bytes, so this is byte 22 of the engine stream behind it. The
    // header itself stays intact, which shows that a correct length alone is not enough.
    wrongSignature[20 + 20 + 2] = 'X';
    EXPECT_FALSE(IsFourFile(wrongSignature));
    // 19 bytes end one short of a full header. 30 bytes hold the header but only ten bytes of the
    // engine stream, too few to reach the signature. Both must give a plain no, as must an empty
    // stream.
    EXPECT_FALSE(IsFourFile(file.substr(0, 19)));
    EXPECT_FALSE(IsFourFile(file.substr(0, 30)));
    EXPECT_FALSE(IsFourFile(""));
}

TEST_F(KVFourFileReaderTest, TheTextAndItsElementsComeBackWithTheOldNamesRenamed) {
    ASSERT_EQ("", Read(File()));
    EXPECT_EQ(kScript, ScriptTesting::ParagraphsOf(*mRead->GetScript()));
    const KVElementList& elements = ReadText().GetElements();
    EXPECT_NE(nullptr, elements.FindByName("Scene Heading"));
    EXPECT_NE(nullptr, elements.FindByName("Parenthetical"));
    // The old name must be gone as well as the new one present, so an element added next to the
    // old one would fail here.
    EXPECT_EQ(nullptr, elements.FindByName("Slug line"));
    EXPECT_EQ(0, HandlersLeft());
}

TEST_F(KVFourFileReaderTest, RecordsAreConvertedInFileOrderAndTheDroppedRecordChangesNothing) {
    K4NameObject bob;
    bob.SetName("BOB");
    K4NameObject cara;
    cara.SetName("CARA");
    K4NameObject fade;
    fade.SetName("FADE OUT.");
    K4KorvelData general;
    general.background = KVColor(0xFFFF, 0xFFFF, 0);
    // Two character records: the later one wins.
    const std::vector<ICFourRecord> records{ArrayRecord(R::kCharactersKey, Objects(bob)),
                                            {R::kDroppedKey, std::string("\x01"
                                                                         "5\x03")},
                                            ArrayRecord(R::kTransitionsKey, Objects(fade)),
                                            ArrayRecord(R::kCharactersKey, Objects(cara, bob)),
                                            ObjectRecord(R::kGeneralDataKey, general)};
    ASSERT_EQ("", Read(File(records)));
    KVSPTextData& data = ReadText().GetTextData();
    // The first character record held BOB alone, the second CARA and BOB. Two names with CARA in
    // front show that the later record replaces the list; appending would have given three.
    ASSERT_EQ(2u, data.GetSmartTypeCharacters().size());
    EXPECT_EQ("CARA", data.GetSmartTypeCharacters()[0].GetName());
    ASSERT_EQ(1u, data.GetSmartTypeTransitions().size());
    EXPECT_EQ("FADE OUT.", data.GetSmartTypeTransitions()[0].GetName());
    EXPECT_EQ(general.background, ReadText().GetBackgroundColor());
}

TEST_F(KVFourFileReaderTest, ShortcutsFollowThePlatformWord) {
    struct Case {
        std::int16_t code;
        std::int64_t platform;
        std::string shortcut;
    };
    // With 0x100 set in the platform word, a high byte of 0x46 ('F') makes a function key and the
    // low byte counts from zero: 0x4604 gives F5 and 0x4600 gives F1. Without that bit the two
    // bytes are taken as characters, 'F' and 0x04. A zero high byte adds no character, so 0x0031
    // is "1" either way, and a code of 0 is no shortcut. The case with 0x10000100 shows that other
    // bits in the word do not matter.
    const std::vector<Case> cases{{0x4604, 0x100, "F5"},      {0x4604, 0, std::string("F") + '\x04'},
                                  {0x0031, 0x100, "1"},       {0x0031, 0, "1"},
                                  {0x4600, 0x10000100, "F1"}, {0, 0, ""}};
    for (const Case& c : cases) EXPECT_EQ(c.shortcut, R::ShortcutOf(c.code, c.platform)) << c.code;
}

TEST_F(KVFourFileReaderTest, TwentyMacrosGetTheNumberedShortcutsAndNineteenKeepTheirOwn) {
    // Twenty is the count that switches the numbering on; nineteen is the nearest count below it,
    // where the stored shortcuts must survive.
    for (const std::size_t count : {std::size_t{20}, std::size_t{19}}) {
        SCOPED_TRACE(count);
        std::vector<std::unique_ptr<K4PackObject>> macros;
        for (std::size_t i = 0; i < count; ++i) {
            auto macro = std::make_unique<K4MacroName>();
            macro->SetName("m" + std::to_string(i));
            macro->shortcut = "own";
            // Only the first macro carries old names, one as its element and one as its
            // transition, to show that both fields go through the renaming.
            macro->element = i == 0 ? "Slug line" : "Action";
            macro->transition = i == 0 ? "Paren" : "";
            macros.push_back(std::move(macro));
        }
        ASSERT_EQ("", Read(File({ArrayRecord(R::kMacrosKey, std::move(macros))})));
        const std::vector<KVMacroObject>& read = ReadText().GetMacros();
        ASSERT_EQ(count, read.size());
        EXPECT_EQ("Scene Heading", read[0].GetElement());
        EXPECT_EQ("Parenthetical", read[0].GetTransition());
        if (count == 20) {
            // The first digit is the ten that the macro belongs to, the middle is "11", and the
            // last digit counts 1 to 9 and then 0. Index 8 gives 0119, index 9 gives 0110, index
            // 10 starts over with 1111 and index 19 ends at 1110.
            EXPECT_EQ("0111", read[0].GetShortcut());
            EXPECT_EQ("0119", read[8].GetShortcut());
            EXPECT_EQ("0110", read[9].GetShortcut());
            EXPECT_EQ("1111", read[10].GetShortcut());
            EXPECT_EQ("1110", read[19].GetShortcut());
        } else {
            EXPECT_EQ("own", read[5].GetShortcut());
        }
    }
}

TEST_F(KVFourFileReaderTest, PaginateAsCountsPositionsFromZeroAndOutsideTheArrayNamesNothing) {
    struct Case {
        std::int16_t value;
        std::string name;
    };
    // The value is a position in the record array, with A at 0, B at 1 and C at 2. So 1 names B
    // and 2 names C, while 3 and -1 lie outside and name nothing. 0 names nothing either, although
    // A stands there.
    for (const Case& c : std::vector<Case>{{0, ""}, {1, "B"}, {2, "C"}, {3, ""}, {-1, ""}}) {
        SCOPED_TRACE(c.value);
        K4Element a;
        a.SetName("A");
        a.paginateAs = c.value;
        K4Element b;
        b.SetName("B");
        K4Element cc;
        cc.SetName("C");
        K4PackObjectArray records;
        records.Add(std::make_unique<K4Element>(a));
        records.Add(std::make_unique<K4Element>(b));
        records.Add(std::make_unique<K4Element>(cc));
        // All cases convert into the same text, so each call has to replace the element list.
        // Otherwise the first element looked at below would still be the one from an earlier case.
        R::ConvertElements(*mText, records);
        EXPECT_EQ(c.name, mText->GetElements().GetElements()[0].GetPaginateAs());
    }
}

TEST_F(KVFourFileReaderTest, LockedPagesAreNumberedWhenAllLevelIndexesAreZeroAndEndWithTheEndRun) {
    struct Case {
        std::vector<std::int16_t> indexes;
        std::vector<std::int32_t> read;
    };
    // Three zeros carry no numbering, so the pages are counted 0, 1, 2. A single index that is not
    // zero makes all of them count as stored, and 0, 2, 0 comes back unchanged, zeros included.
    for (const Case& c : std::vector<Case>{{{0, 0, 0}, {0, 1, 2}}, {{0, 2, 0}, {0, 2, 0}}}) {
        K4PackObjectArray records;
        for (std::size_t i = 0; i < c.indexes.size(); ++i) {
            auto page = std::make_unique<K4LockedDataObject>();
            page->position = static_cast<std::int32_t>(i * 10);
            page->levelIndex = c.indexes[i];
            records.Add(std::move(page));
        }
        R::ConvertLockedPages(*mText, records);
        std::vector<std::int32_t> indexes;
        for (const KVPageRun& run : mText->GetTextData().GetLockedPageMgr().GetPageRuns())
            indexes.push_back(run.GetIndex());
        EXPECT_EQ(c.read, indexes);
    }
    // An empty record array must leave the locked pages alone: the three runs of the last case are
    // still there afterwards.
    K4PackObjectArray none;
    R::ConvertLockedPages(*mText, none);
    EXPECT_EQ(3, mText->GetTextData().GetLockedPageMgr().GetRunCount());
}

TEST_F(KVFourFileReaderTest, PageLayoutAndPreferencesReachTheirManagers) {
    K4PageLayout layout;
    // The stored starting page counts from one and the header manager's from zero, so 1 is
    // expected back as 0.
    layout.startingPage = 1;
    layout.headerVisible = 0;
    // A value other than 0 and 1, to show that any such number counts as yes and not just 1.
    layout.headerOnFirstPage = 3;
    layout.topMargin = 50;
    layout.bottomMargin = 40;
    layout.revisionMarkLocation = 530;
    K4PackObject& record = layout;
    R::ConvertPageLayout(*mText, record);
    const KVHeaderMgr& header = mText->GetMultiPageData().headerMgr;
    EXPECT_EQ(0, header.startingPage);
    EXPECT_FALSE(header.headerVisible);
    EXPECT_TRUE(header.headerFirstPage);
    EXPECT_EQ(50, mText->GetTopMargin());
    EXPECT_EQ(40, mText->GetBottomMargin());
    EXPECT_EQ(530, mText->GetTextData().GetRevisionMgr().GetMarkLocation());

    K4DocumentPref prefs;
    prefs.prefs[K4DocumentPref::kNotesHidden] = 1;
    prefs.prefs[K4DocumentPref::kRevisionMode] = 1;
    // The zoom is moved away from 1000 first, so that the check below can only pass when the
    // conversion sets it. The preferences given here name no zoom of their own.
    mText->SetZoomLevel(1500);
    R::ConvertDocumentPrefs(*mText, prefs);
    EXPECT_EQ(1000, mText->GetZoomLevel());
    EXPECT_TRUE(mText->GetScriptNoteMgr().IsHidden());
    EXPECT_TRUE(mText->GetTextData().GetRevisionMgr().GetRevisionMode());

    K4MoreContinued more;
    // Switches and markers are matched by position. The first switch is the bottom of the page and
    // the second the top of the next, and the fourth marker is the text at the top of a scene.
    more.switches = {1, 0, 0, 1};
    more.markers = {"(MORE)", "(CONT'D)", "", "CONTINUED:"};
    R::ConvertMoreContinued(*mText, more);
    const KVMoreContinued& settings = mText->GetMoreContinued();
    EXPECT_TRUE(settings.GetBottomOfPage());
    EXPECT_FALSE(settings.GetTopOfNext());
    EXPECT_EQ("CONTINUED:", settings.GetSceneTop());
}

TEST_F(KVFourFileReaderTest, TheTitlePageTakesTheLastThreeRecordsAndFewerLeaveItAlone) {
    auto titles = [](std::size_t count) {
        std::vector<std::unique_ptr<K4PackObject>> records;
        for (std::size_t i = 0; i < count; ++i) {
            auto box = std::make_unique<K4TitlePageObject>();
            box->text = "box" + std::to_string(i);
            records.push_back(std::move(box));
        }
        return records;
    };
    ASSERT_EQ("", Read(File({ArrayRecord(R::kTitlePageKey, titles(2))})));
    // Two records are too few to fill the page, so it must be as long as the one a new document
    // starts with.
    const auto fresh = std::make_shared<KVSPDocument>(nullptr);
    EXPECT_EQ(fresh->GetTitlePage()->GetTextSize(), mRead->GetTitlePage()->GetTextSize());
    ASSERT_EQ("", Read(File({ArrayRecord(R::kTitlePageKey, titles(5))})));
    const KVString page = mRead->GetTitlePage()->GetText(KVRangeSpec(0, mRead->GetTitlePage()->GetTextSize()),
                                                         KVFolioText::CaseMapping::kAsStored,
                                                         KVFolioText::EmbeddedMarks::kKeep);
    const std::string text = page.ToStdString();
    // Of box0 to box4 the last three count, and they are laid down from the end backwards: box4,
    // box3, then box2 further on.
    EXPECT_EQ(0u, text.find("box4\rbox3\r"));
    EXPECT_NE(std::string::npos, text.find("box2"));
}

// Before, a stored dual dialogue that stood at no pair of speeches showed the editing alert
// ("Dual dialogue starts at a character's name...") while the file opened.
TEST_F(KVFourFileReaderTest, ADualDialogueThatCannotBeRebuiltStaysParagraphsWithoutAnAlert) {
    kvtest::ScriptedAlerts alerts({0});
    // This one keeps its default position, while the other is put on the ANNA cue, which has only
    // a single speech after it. Neither finds two speeches to set side by side.
    K4DualDialogObject atTheHeading;
    K4DualDialogObject atTheCue;
    atTheCue.position = 29;
    ASSERT_EQ("", Read(File({ArrayRecord(R::kDualDialoguesKey, Objects(atTheHeading, atTheCue))})));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(kScript, ScriptTesting::ParagraphsOf(*mRead->GetScript()));
}

TEST_F(KVFourFileReaderTest, ADamagedFileIsRefusedAndTheHandlersAreRemoved) {
    const std::string file = File();
    // The cuts fall 40 bytes into the engine stream, in the middle of the file, and 40 bytes
    // before its end, so the read breaks off at different stages. The handlers have to be gone
    // after each, which a removal done only on success would not achieve.
    for (const std::int64_t cut : {std::int64_t{60}, static_cast<std::int64_t>(file.size() / 2),
                                   static_cast<std::int64_t>(file.size()) - 40}) {
        SCOPED_TRACE(cut);
        EXPECT_NE("", Read(file.substr(0, static_cast<std::size_t>(cut))));
        EXPECT_EQ(0, HandlersLeft());
    }
}

// The old anchor of a note whose text is the text given; inner, when given, is put in front of
// the text as the note's own anchor.
std::unique_ptr<K4ScriptNoteEmbeddedRef> OldAnchor(const std::string& text, std::int32_t definition,
                                                   const K4ScriptNoteEmbeddedRef* inner = nullptr) {
    auto anchor = std::make_unique<K4ScriptNoteEmbeddedRef>();
    anchor->GetNoteText().InsertTextAt(KVString(text), KVRangeSpec(0));
    // The inner anchor is packed into the note text here, so the caller may let go of it once this
    // returns. It goes in at offset 0 after the text, which moves the text behind it.
    if (inner) InsertFourObject(anchor->GetNoteText(), 0, 9, *inner);
    anchor->noteDefinitionID = definition;
    anchor->flag = 0x2A;
    anchor->frame = {1, 2, 13, 11};
    return anchor;
}

std::string TextOf(KVFolioText& text) {
    // The marks that stand for embedded objects are stripped, so a note that begins with a nested
    // anchor still compares equal to its bare words.
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kStrip)
        .StdString();
}

// A note anchor stored in the old form becomes a current one in its place, its note text and
// definition with it; the anchors inside its note text first. Failed before: the old record was
// left for the note manager, which could not read it, and the note was lost.
TEST_F(KVFourFileReaderTest, OldNoteAnchorsBecomeCurrentAnchorsInsideOut) {
    const auto inner = OldAnchor("Inner", 4);
    // The definition 0x183 does not fit in a byte. Its low byte 0x83 read as signed is -125, the
    // value expected after the conversion; the inner anchor's 4 comes through as it is.
    InsertFourObject(*mText, 4, 9, *OldAnchor("Call Ben.", 0x183, inner.get()));
    const std::string before = TextOf(*mText);
    ASSERT_EQ("", Read(File()));
    EXPECT_EQ(before, TextOf(ReadText()));
    const KVEmbeddedObjectRef found = ReadText().GetEmbeddedRefAt(4);
    ASSERT_EQ(kNoteAnchorType, found.GetKind());
    KVScriptNoteEmbeddedRef anchor(found.GetEngineObject(), &ReadText());
    // The low byte of each stored value, read as a signed byte.
    EXPECT_EQ(static_cast<std::int8_t>(0x83), anchor.GetDefinitionID());
    EXPECT_EQ(0x2A, anchor.GetMarker());
    KVFolioText& note = *anchor.GetText();
    EXPECT_EQ("Call Ben.", TextOf(note));
    const KVEmbeddedObjectRef nested = note.GetEmbeddedRefAt(0);
    ASSERT_EQ(kNoteAnchorType, nested.GetKind());
    KVScriptNoteEmbeddedRef inside(nested.GetEngineObject(), &ReadText());
    EXPECT_EQ(4, inside.GetDefinitionID());
    EXPECT_EQ("Inner", TextOf(*inside.GetText()));
    // The note manager makes its note of the converted anchor.
    EXPECT_EQ(1, ReadText().GetScriptNoteMgr().ImportEmbeddedNotes());
}

// Note texts inside note texts are converted to a depth of 16; a deeper anchor is dropped.
TEST_F(KVFourFileReaderTest, NoteAnchorsAreConvertedToADepthOfSixteen) {
    for (const int depth : {16, 17}) {
        SCOPED_TRACE(depth);
        auto chain = OldAnchor("n" + std::to_string(depth), 1);
        // The chain is built from the deepest note outwards, so n1 ends up outermost. Each new
        // anchor has packed the previous one into its text before the assignment frees it.
        for (int level = depth - 1; level > 0; --level)
            chain = OldAnchor("n" + std::to_string(level), 1, chain.get());
        KVRTText text;
        text.InsertTextAt(KVString("ab"), KVRangeSpec(0));
        InsertFourObject(text, 1, 9, *chain);
        R::ConvertNoteAnchors(text, *mText);
        int levels = 0;
        KVFolioText* at = &text;
        std::unique_ptr<KVScriptNoteEmbeddedRef> anchor;
        // The outermost anchor sits between "a" and "b" at offset 1; every nested one stands at
        // the front of its note text. The walk ends at the first place without a current anchor.
        for (int offset = 1;; offset = 0) {
            const KVEmbeddedObjectRef found = at->GetEmbeddedRefAt(offset);
            if (found.GetKind() != kNoteAnchorType) break;
            // The anchor is declared outside the loop because the next step still reads through a
            // plain pointer to the text it gave out.
            anchor = std::make_unique<KVScriptNoteEmbeddedRef>(found.GetEngineObject(), mText);
            ++levels;
            at = anchor->GetText().get();
            EXPECT_EQ("n" + std::to_string(levels), TextOf(*at));
        }
        EXPECT_EQ(std::min(depth, 16), levels);
    }
}

// A field of the old header text becomes a header field of that kind with its stored name, and
// the header's indents move by half an inch.
TEST_F(KVFourFileReaderTest, OldHeaderFieldsBecomeHeaderFieldsOfTheirKind) {
    K4HeaderText record;
    KVFolioText& header = record.GetText();
    header.InsertTextAt(KVString("Page  of draft"), KVRangeSpec(0));
    // The later offset is filled first, so that inserting the date at 0 does not shift the place
    // meant for the page number. The object's kind, 1 or 2, is what comes back as the field's
    // value.
    for (const auto& [offset, kind, name] :
         std::vector<std::tuple<int, int, std::string>>{{5, 1, "Page #"}, {0, 2, "Date"}}) {
        K4HeaderEmbeddedRef field;
        field.fieldName = name;
        InsertFourObject(header, offset, kind, field);
    }
    K4HeaderEmbeddedRef other;
    other.fieldName = "Not a field";
    // Kind 9 is no header field, so this object must keep its place and kind through the
    // conversion.
    InsertFourObject(header, 0, 9, other);
    R::ConvertHeaderText(*mText, record);
    KVFolioText& converted = mText->GetMultiPageData().headerMgr.GetHeaderText();
    struct Expected {
        int offset;
        std::int64_t kind;
        long value;
        std::string name;
    };
    for (const Expected& e :
         std::vector<Expected>{{2, kHeaderFieldType, 2, "Date"}, {9, kHeaderFieldType, 1, "Page #"}}) {
        SCOPED_TRACE(e.name);
        const KVEmbeddedObjectRef found = converted.GetEmbeddedRefAt(e.offset);
        ASSERT_EQ(e.kind, found.GetKind());
        KVEmbeddedHeaderObject field(found.GetEngineObject());
        EXPECT_EQ(e.value, field.GetValue());
        EXPECT_EQ(e.name, field.GetName());
    }
    EXPECT_EQ(9, converted.GetEmbeddedRefAt(0).GetKind());
}

}  // namespace
