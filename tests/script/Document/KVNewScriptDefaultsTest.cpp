/*
 * Checks what a script, its text and its title page hold once the KVNewScriptDefaults functions
 * have run on them. The fixture makes a fresh script and a standalone title page before a test;
 * the test calls one or more of those functions and compares what the getters return with tables
 * written out in its body. Title page checks read the page as plain text split at carriage
 * returns, then turn a line number back into a character offset to ask for fonts, indents and the
 * selection. A counting listener and a counting speech engine show that something did not happen,
 * and both have to be detached before the test's local variables go away.
 */
#include "script/Document/KVNewScriptDefaults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVTextListener.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Aids/KVActor.h"
#include "script/Characters/KVCharacterTraits.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Macros/KVMacroObject.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using ScriptTesting::ParagraphsOf;
using ScriptTesting::SCParagraph;
using ScriptTesting::SCScriptFixture;
namespace Defaults = KVNewScriptDefaults;
namespace Types = KVElementTypes;
namespace Strings = KVStrings::Korvel;

// Counts text events whatever they carry, so a total of 0 means that not one reached the listener
// while it was attached.
class SCCountingListener : public KVTextListener {
public:
    void OnTextEvent(const KVTextEvent&) override { ++events; }
    int events = 0;
};

class KVNewScriptDefaultsTest : public SCScriptFixture {
protected:
    // mText is a plain pointer obtained from mScript, so it is good only as long as mScript is
    // alive.
    void SetUp() override {
        SCScriptFixture::SetUp();
        mScript = MakeScript();
        mText = mScript->GetText();
        // This title page is given no undo manager. A test about undo steps has to make its own
        // with mDocument.
        mTitlePage = std::make_shared<KVRTText>();
    }
    // Undoes SetUp() in reverse: the title page and the script are released while the base fixture
    // is still set up.
    void TearDown() override {
        mTitlePage.reset();
        mScript.reset();
        SCScriptFixture::TearDown();
    }

    // The title page's characters, line by line.
    std::vector<std::string> TitleLines() {
        // The text is taken as stored and with its marks kept, because OffsetOfLine() adds up the
        // lengths of these lines to find positions in the real text.
        const std::string all =
            mTitlePage
                ->GetText(KVRangeSpec(0, mTitlePage->GetTextSize()), KVFolioText::CaseMapping::kAsStored,
                          KVFolioText::EmbeddedMarks::kKeep)
                .ToStdString();
        // Starting with one empty line makes n carriage returns give n + 1 lines: "a\r\rb" becomes
        // "a", "" and "b", and an empty page is one empty line.
        std::vector<std::string> lines(1);
        for (char c : all) {
            if (c == '\r')
                lines.emplace_back();
            else
                lines.back() += c;
        }
        return lines;
    }
    int OffsetOfLine(int line) {
        const std::vector<std::string> lines = TitleLines();
        int offset = 0;
        for (int i = 0; i < line; ++i) offset += static_cast<int>(KVString(lines[i]).ToUTF16().size()) + 1;
        return offset;
    }
    // Resolves the symbolic selection range to its actual start and end offsets, so it can be
    // compared with numbers.
    KVGenericRange<int> Selection() { return mTitlePage->ResolveRange(kSelectionRangeSpec); }

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    std::shared_ptr<KVRTText> mTitlePage;
};

TEST_F(KVNewScriptDefaultsTest, NewScriptIsOneSceneHeadingParagraphAndUnmodified) {
    SCCountingListener listener;
    // Attached before the call so that the count covers the whole initialization. The later
    // pointer check requires this same listener to be in place at the end, even if it was taken
    // off in between.
    mText->SetTextListener(&listener);
    Defaults::InitializeNewScript(*mScript, *mTitlePage);

    // One empty paragraph is expected, not an empty text: the paragraph is what carries the scene
    // heading type.
    EXPECT_EQ(ParagraphsOf(*mScript), (std::vector<SCParagraph>{{"", Types::kSceneHeading}}));
    EXPECT_EQ(mScript->GetElements().GetElements().size(), 11u);
    EXPECT_EQ(mDocument->GetUndoCount(), 0u);
    EXPECT_EQ(listener.events, 0);
    EXPECT_EQ(mText->GetTextListener(), &listener);
    EXPECT_TRUE(mText->GetTextData().GetActors().empty());
    EXPECT_EQ(mText->GetTextData().GetVoicePrefs().GetNarrator().GetName(), "Narrator");
    EXPECT_EQ(mText->GetTextData().GetVoicePrefs().GetNarrator().GetActor(), "Man 1");
    // Before, a new script had no traits: the characters pane's trait menus stayed empty.
    std::vector<std::string> traits;
    // Only the names are kept, in the order the container yields them, so the comparison below
    // covers the order as well.
    for (const auto& [name, id] : mScript->GetCharacterTraits()->GetTraits()) traits.push_back(name);
    EXPECT_EQ(traits, (std::vector<std::string>{"Age", "Disability", "Ethnicity", "Gender", "Occupation",
                                                "Orientation", "Role"}));
    // The listener is a local variable and the text outlives it until TearDown(), so the text must
    // let go of it here.
    mText->SetTextListener(nullptr);
}

// The title page shares the document's undo manager: its template is no edit the user could undo.
// A speech engine that counts how often its voices are listed.
class CountingVoices : public KVTextToSpeechEngine {
public:
    // The count lives with the caller, since the engine itself is handed over to SetInstance().
    // The integer must outlive the engine. Going through a pointer also lets the const GetVoices()
    // change it.
    explicit CountingVoices(int* listings) : mListings(listings) {}
    bool IsLoaded() const override { return true; }
    const std::vector<Voice>& GetVoices() const override {
        ++*mListings;
        return mVoices;
    }

private:
    int* mListings;
    std::vector<Voice> mVoices{{"m/a", "Alpha", 1, 40}, {"f/b", "Bravo", 2, 30}};
};

// Joins name and voice into one string such as "Ann=f/b", so that comparing two lists checks both
// at once.
std::vector<std::string> ActorNames(const std::vector<KVActor>& actors) {
    std::vector<std::string> names;
    for (const KVActor& actor : actors)
        names.push_back(actor.GetName() + "=" + actor.GetVoiceSpec().macVoice);
    return names;
}

// A new script's voice actors are made from the engine's voices when first asked for, as they
// were made at once; a script given actors of its own (an opened file's, its side data read)
// never lists the voices.
TEST_F(KVNewScriptDefaultsTest, DefaultActorsAreMadeWhenFirstAskedForAndNeverWhenReplaced) {
    int listings = 0;
    // The engine has to be in place before the script is initialized, or the count of 0 below
    // would say nothing about initialization.
    KVTextToSpeechEngine::SetInstance(std::make_unique<CountingVoices>(&listings));
    Defaults::InitializeNewScript(*mScript, *mTitlePage);
    EXPECT_EQ(listings, 0);
    const std::vector<std::string> defaults = ActorNames(KVActor::MakeDefaultActors());
    // Making the expected list may itself have listed the voices, so the count starts again before
    // the text is asked for its actors.
    listings = 0;
    EXPECT_EQ(ActorNames(mText->GetTextData().GetActors()), defaults);
    // Only that the voices were listed matters here, not how many times.
    EXPECT_GT(listings, 0);
    EXPECT_EQ(ActorNames(mText->GetTextData().GetActors()), defaults);

    // Two ways to replace the actors: false sets them directly, true reads them from a stream
    // written by the other script's text.
    for (const bool fromStream : {false, true}) {
        std::unique_ptr<KVScript> opened = MakeScript();
        // The title page is a temporary that ends with this statement; only the script is looked
        // at afterwards.
        Defaults::InitializeNewScript(*opened, *std::make_shared<KVRTText>());
        KVSPTextData& data = opened->GetText()->GetTextData();
        listings = 0;
        if (fromStream) {
            // The text with its side data as the native stream carries it.
            mText->GetTextData().SetActors({KVActor("Ann", KVVoiceSpec("", "f/b"))});
            KVMemObject block;
            {
                // The inner scope ends the output stream before the block is rewound and read.
                KVOStream out(block);
                mText->Write(out);
            }
            // Writing leaves the block positioned after the data, so it goes back to the start for
            // reading.
            block.SetPosition(0);
            KVIStream in(block);
            opened->GetText()->Read(in);
        } else {
            data.SetActors({KVActor("Ann", KVVoiceSpec("", "f/b"))});
        }
        EXPECT_EQ(ActorNames(data.GetActors()), (std::vector<std::string>{"Ann=f/b"})) << fromStream;
        // The count is checked after GetActors(), so it shows that asking for replaced actors does
        // not bring the defaults back either.
        EXPECT_EQ(listings, 0) << fromStream;
    }
    // The engine points at the local count, so it has to be gone before this function returns.
    KVTextToSpeechEngine::Reset();
}

TEST_F(KVNewScriptDefaultsTest, TitlePageTemplateRecordsNoUndoStep) {
    // Replaces the page from SetUp() with one tied to mDocument. Without that tie, an undo count
    // of 0 on the document would prove nothing.
    mTitlePage = std::make_shared<KVRTText>(mDocument);
    Defaults::InitializeNewScript(*mScript, *mTitlePage);
    Defaults::BuildTitlePage(*mTitlePage, "MY FILM", "", "");
    EXPECT_EQ(mDocument->GetUndoCount(), 0u);
    EXPECT_EQ(TitleLines()[4], "MY FILM");
}

// Line (paragraph ends before it), size, alignment and text of each block of a new title page.
struct TitleRow {
    int line;
    int size;
    int alignment;
    std::vector<std::string> lines;
};

TEST_F(KVNewScriptDefaultsTest, TitlePageFollowsTheTemplate) {
    Defaults::InitializeNewScript(*mScript, *mTitlePage);
    const std::vector<TitleRow> rows{
        {4, 24, 1, {"(Name of Project)"}},
        {5, 18, 1, {"by", "(Name of First Writer)"}},
        {11, 18, 1, {"(Based on, If Any)"}},
        {16, 18, 1, {"Revisions by", "(Names of Subsequent Writers,", "in Order of Work Performed)"}},
        {23, 18, 1, {"Current Revisions by", "(Current Writer, date)"}},
        {30, 14, 0, {"Name", "Address", "Phone"}},
    };
    const std::vector<std::string> lines = TitleLines();
    ASSERT_EQ(lines.size(), 33u);
    for (const TitleRow& row : rows) {
        SCOPED_TRACE(row.lines.front());
        for (std::size_t i = 0; i < row.lines.size(); ++i) EXPECT_EQ(lines[row.line + i], row.lines[i]);
        const KVRangeSpec at(OffsetOfLine(row.line));
        EXPECT_EQ(mTitlePage->GetFontDesc(at).GetSize(), row.size);
        EXPECT_EQ(mTitlePage->GetFontDesc(at).GetName(), "Courier Korvel");
        EXPECT_EQ(mTitlePage->GetParagraphDesc(at).GetAlignment(), row.alignment);
        EXPECT_EQ(mTitlePage->GetParagraphDesc(at).GetLeftIndent(), 72);
        // The right indent is counted from the left edge of the view, so a margin of 72 on the
        // right is the width less 72.
        EXPECT_EQ(mTitlePage->GetParagraphDesc(at).GetRightIndent(), mTitlePage->GetViewRect().width - 72);
    }
    for (int blank : {0, 3, 7, 10, 15}) EXPECT_EQ(lines[blank], "");
    const int title = OffsetOfLine(4);
    // "(Name of Project)" is 17 characters long. The selection covers just these and not the
    // carriage return after them.
    EXPECT_EQ(Selection(), (KVGenericRange<int>{title, title + 17}));
    EXPECT_EQ(mTitlePage->GetDocumentOption(), 14);
}

TEST_F(KVNewScriptDefaultsTest, GivenTitleAndContactReplaceTheirPlaceholders) {
    Defaults::BuildTitlePage(*mTitlePage, "(old)", "", "");
    Defaults::BuildTitlePage(*mTitlePage, "MY FILM", "", "ME");
    const std::vector<std::string> lines = TitleLines();
    // The one-line contact takes the place of three placeholder lines, so the page has 33 - 2 = 31
    // lines.
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(lines[4], "MY FILM");
    EXPECT_EQ(lines[5], "by");
    EXPECT_EQ(lines[6], "(Name of First Writer)");
    EXPECT_EQ(lines[30], "ME");
    const int title = OffsetOfLine(4);
    // The selection follows the given title: "MY FILM" is 7 characters, against 17 for the
    // placeholder.
    EXPECT_EQ(Selection(), (KVGenericRange<int>{title, title + 7}));
}

TEST_F(KVNewScriptDefaultsTest, MacrosAreTheTwentyDefaults) {
    struct Row {
        const char* name;
        const char* text;
        const char* element;
        // Compared with GetTransition(), yet it holds the name of an element, such as "Action" for
        // DAY. It is empty where the macro names none.
        const char* then;
        const char* shortcut;
    };
    // Order matters, since macros are compared by position. The tenth and twentieth entries are
    // blank but still take a place and a shortcut, so 18 filled macros and 2 blank ones make 20.
    const std::vector<Row> expected{
        {"INT", "INT. ", "Scene Heading", "", "0111"},
        {"EXT", "EXT. ", "Scene Heading", "", "0112"},
        {"I/E", "I/E ", "Scene Heading", "", "0113"},
        {"DAY", " - DAY", "Scene Heading", "Action", "0114"},
        {"NIGHT", " - NIGHT", "Scene Heading", "Action", "0115"},
        {"SUNRISE", " - SUNRISE", "Scene Heading", "Action", "0116"},
        {"MAGIC", " - MAGIC", "Scene Heading", "Action", "0117"},
        {"CONT", "continuing", "Parenthetical", "Dialogue", "0118"},
        {"INTER", "interrupting", "Parenthetical", "Dialogue", "0119"},
        {"", "", "", "", "0110"},
        {"CUTTO", "CUT TO:", "Transition", "Scene Heading", "1111"},
        {"FADEIN", "FADE IN:", "Action", "Scene Heading", "1112"},
        {"FADEOUT", "FADE OUT.", "Transition", "Scene Heading", "1113"},
        {"FADETO", "FADE TO:", "Transition", "Scene Heading", "1114"},
        {"DISSLV", "DISSOLVE TO:", "Transition", "Scene Heading", "1115"},
        {"BACKTO", "BACK TO:", "Transition", "Scene Heading", "1116"},
        {"MATCHCUT", "MATCH CUT TO:", "Transition", "Scene Heading", "1117"},
        {"JUMPCUT", "JUMP CUT TO:", "Transition", "Scene Heading", "1118"},
        {"FBLACK", "FADE TO BLACK.", "Transition", "", "1119"},
        {"", "", "", "", "1110"},
    };
    Defaults::AddDefaultMacros(*mText);
    const std::vector<KVMacroObject>& macros = mText->GetMacros();
    ASSERT_EQ(macros.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The shortcut labels a failure because it differs in each row, while two rows share an
        // empty name.
        SCOPED_TRACE(expected[i].shortcut);
        EXPECT_EQ(macros[i].GetName(), expected[i].name);
        EXPECT_EQ(macros[i].GetText(), expected[i].text);
        EXPECT_EQ(macros[i].GetElement(), expected[i].element);
        EXPECT_EQ(macros[i].GetTransition(), expected[i].then);
        EXPECT_EQ(macros[i].GetShortcut(), expected[i].shortcut);
        EXPECT_EQ(macros[i].GetAliasOptions(), KVMacroObject::kSmartReplace);
    }
}

TEST_F(KVNewScriptDefaultsTest, RevisionSetsAreAppendedWithTheFirstActive) {
    KVRevisionMgr& revisions = mText->GetTextData().GetRevisionMgr();
    // Another index is requested beforehand. Whatever comes of that request, the first set must be
    // the active one once the defaults are added.
    revisions.SetActiveIndex(3);
    Defaults::AddDefaultRevisionSets(*mText);
    struct Row {
        std::int32_t id;
        KVColor color;
        // Refers to the string's ID, and the text is looked up with GetString() only when the
        // names are compared.
        const KVStringID& name;
    };
    const std::vector<Row> expected{{1, KVColor(65535, 32382, 31097), Strings::kRevisionSet1Name},
                                    {2, KVColor(30326, 54998, 65535), Strings::kRevisionSet2Name},
                                    {3, KVColor(29555, 64250, 31097), Strings::kRevisionSet3Name},
                                    {4, KVColor(65535, 64764, 31097), Strings::kRevisionSet4Name}};
    ASSERT_EQ(revisions.GetRevisions().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(revisions.GetRevisions()[i].GetID(), expected[i].id);
        EXPECT_EQ(revisions.GetRevisions()[i].GetColor(), expected[i].color);
        EXPECT_EQ(revisions.GetRevisions()[i].GetName(), expected[i].name.GetString());
    }
    // This is a position counted from 0, whereas the IDs count from 1: index 0 is the set with ID
    // 1.
    EXPECT_EQ(revisions.GetActiveIndex(), 0);
}

TEST_F(KVNewScriptDefaultsTest, NoteMarkersAreAppendedWithTheFirstCurrent) {
    Defaults::AddDefaultNoteMarkers(*mText);
    const std::vector<KVNoteMarker>& markers = mText->GetScriptNoteMgr().GetNoteMarkers();
    struct Row {
        std::int32_t id;
        char16_t marker;
        const KVStringID& name;
    };
    const std::vector<Row> expected{{1, u'!', Strings::kNoteMarkerNoteName},
                                    {2, u'?', Strings::kNoteMarkerQuestionName},
                                    {3, u'*', Strings::kNoteMarkerImportantName}};
    ASSERT_EQ(markers.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(markers[i].GetID(), expected[i].id);
        EXPECT_EQ(markers[i].GetMarker(), expected[i].marker);
        EXPECT_TRUE(markers[i].IsActive());
        EXPECT_EQ(markers[i].GetName(), expected[i].name.GetString());
    }
    // The list was filled with IDs 1 to 3, but the active marker is given by position, so 0 means
    // the "!" marker.
    EXPECT_EQ(mText->GetScriptNoteMgr().GetActiveMarkerIndex(), 0);
}

TEST_F(KVNewScriptDefaultsTest, CurrentMarkerOutsideTheListIsIgnored) {
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    Defaults::AddDefaultNoteMarkers(*mText);
    // The last marker is chosen, not the first, so that keeping the old index can be told from
    // falling back to 0.
    notes.SetActiveMarkerIndex(2);
    // With three markers the valid positions are 0 to 2; -1 and 3 lie just outside at either end.
    for (int index : {-1, 3}) {
        notes.SetActiveMarkerIndex(index);
        EXPECT_EQ(notes.GetActiveMarkerIndex(), 2);
    }
}

// Keeps the order of the list, so the comparisons fail on a moved entry as well as on a missing or
// extra one.
std::vector<std::string> NamesOf(const KVSPTextData::Names& list) {
    std::vector<std::string> names;
    for (const KVNameObject& entry : list) names.push_back(entry.GetName());
    return names;
}

TEST_F(KVNewScriptDefaultsTest, SmartTypeListsAreTheDefaults) {
    Defaults::AddDefaultSmartTypeLists(*mText);
    KVSPTextData& data = mText->GetTextData();
    using Names = std::vector<std::string>;
    EXPECT_EQ(
        NamesOf(data.GetSmartTypeTransitions()),
        (Names{"Cut To:", "Fade In:", "Fade Out.", "Fade To:", "Dissolve To:", "Back To:", "Match Cut To:",
               "Jump Cut To:", "Fade To Black.", "Smash Cut To:", "Cut to Black.", "Time Cut:"}));
    EXPECT_EQ(NamesOf(data.GetSmartTypeSceneIntros()), (Names{"Int", "Ext", "I/E"}));
    EXPECT_EQ(NamesOf(data.GetSmartTypeTimesOfDay()),
              (Names{"Day", "Night", "Afternoon", "Morning", "Evening", "Later", "Moments Later",
                     "Continuous", "The Next Day", "Magic Hour", "Dawn", "Dusk", "Same", "Same Time"}));
    EXPECT_EQ(NamesOf(data.GetSmartTypeExtensions()),
              (Names{"(V.O.)", "(O.S.)", "(O.C.)", "(CONT'D)", "(SUBTITLE)"}));
    // Locations get no default entries, unlike the four lists above.
    EXPECT_TRUE(data.GetSmartTypeLocations().empty());
}

TEST_F(KVNewScriptDefaultsTest, MoreContinuedMarksDialogueOnlyByDefault) {
    Defaults::SetDefaultMoreContinued(*mScript);
    const KVMoreContinued& settings = mScript->GetMoreContinued();
    EXPECT_EQ(settings.GetDialogueTop(), "(CONT'D)");
    EXPECT_EQ(settings.GetDialogueBottom(), "(MORE)");
    // The scene texts are filled in although both scene switches below are off, so texts and
    // switches are checked separately.
    EXPECT_EQ(settings.GetSceneTop(), "CONTINUED:");
    EXPECT_EQ(settings.GetSceneBottom(), "(CONTINUED)");
    EXPECT_TRUE(settings.GetTopOfNext());
    EXPECT_TRUE(settings.GetBottomOfPage());
    EXPECT_FALSE(settings.GetSceneTopOfNext());
    EXPECT_FALSE(settings.GetSceneBottomOfPage());
}

struct ImportedRow {
    const char* name;
    int left;
    // Larger than left in each row, both being counted from the same side: Action runs from 90 to
    // 360, which leaves 270 for the text.
    int right;
    int spaceBefore;
    int spacing;
    int alignment;
    bool newPage;
    int style;
    // Names an element that has its own row in the table, so renaming a row means changing the
    // rows that refer to it.
    const char* returnKey;
    // Turned into a key name through KVKey before comparing. Only this or the digit applies,
    // depending on the KVShortcutKeys value.
    std::int32_t functionKey;
    const char* digit;
};

// Rows stand in the order of the element list. The digits follow the position, but the function
// key codes skip 0x20012 between Parenthetical and Dialogue, so they cannot be computed from the
// index.
const std::vector<ImportedRow> kImported{
    {"General", 90, 522, 0, 0, 0, false, 0, "General", 0x2000D, "0"},
    {"Scene Heading", 90, 522, 1, 0, 0, false, 0x8004, "Action", 0x2000E, "1"},
    {"Action", 90, 360, 1, 0, 0, false, 0x8000, "Action", 0x2000F, "2"},
    {"Character", 252, 450, 1, 0, 0, false, 0x8000, "Dialogue", 0x20010, "3"},
    {"Parenthetical", 198, 396, 0, 0, 0, false, 0, "Dialogue", 0x20011, "4"},
    {"Dialogue", 162, 432, 0, 0x20000, 0, false, 0, "Action", 0x20013, "5"},
    {"Transition", 288, 522, 1, 0, 2, false, 0x8000, "Scene Heading", 0x20014, "6"},
    {"Cast List", 90, 522, 0, 0, 0, false, 0, "Action", 0x20015, "7"},
    {"Act", 90, 522, 0, 0, 1, true, 0x8004, "Scene", 0x20016, "8"},
    {"Scene", 90, 522, 1, 0, 1, false, 0x8004, "Scene Heading", 0x20017, "9"},
};

// A failed size check leaves only this helper, before any element is indexed; the calling test
// goes on with its next pass.
void ExpectImportedSet(const KVElementList& list, KVShortcutKeys keys) {
    ASSERT_EQ(list.GetElements().size(), kImported.size());
    for (std::size_t i = 0; i < kImported.size(); ++i) {
        const ImportedRow& row = kImported[i];
        const KVElement& element = list.GetElements()[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(element.GetName(), row.name);
        // Font name, size, first indent and leading are the same for the whole set, so they are
        // written here and not in the table.
        EXPECT_EQ(element.GetFontSpec().GetName(), "Courier Korvel");
        EXPECT_EQ(element.GetFontSpec().GetSize(), 12);
        EXPECT_EQ(element.GetFontSpec().GetStyle(), row.style);
        const KVParagraphSpec& paragraph = element.GetParagraphSpec();
        EXPECT_EQ(paragraph.GetFirstIndent(), 0);
        EXPECT_EQ(paragraph.GetLeftIndent(), row.left);
        EXPECT_EQ(paragraph.GetRightIndent(), row.right);
        EXPECT_EQ(paragraph.GetSpaceBefore(), row.spaceBefore);
        EXPECT_EQ(paragraph.GetSpacing(), row.spacing);
        EXPECT_EQ(paragraph.GetLeading(), 0);
        EXPECT_EQ(paragraph.GetAlignment(), row.alignment);
        EXPECT_EQ(paragraph.GetNewPage(), row.newPage);
        EXPECT_EQ(element.GetReturnKey(), row.returnKey);
        const std::string shortcut =
            keys == KVShortcutKeys::kDigits ? row.digit : KVKey(row.functionKey).GetName();
        EXPECT_EQ(element.GetShortcut(), shortcut);
    }
}

TEST_F(KVNewScriptDefaultsTest, ImportedTextElementsReplaceTheSet) {
    // The second pass runs on the set left by the first. The list must still have ten elements,
    // now with the other kind of shortcut, which shows that the set is replaced and not extended.
    for (KVShortcutKeys keys : {KVShortcutKeys::kDigits, KVShortcutKeys::kFunctionKeys}) {
        Defaults::ApplyImportedTextElements(*mText, keys);
        ExpectImportedSet(mScript->GetElements(), keys);
    }
}

}  // namespace
