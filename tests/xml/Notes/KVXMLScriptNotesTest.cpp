// Tests of the script-note nodes: "ScriptNote" inside paragraphs and in "UnanchoredScriptNotes",
// and the note definitions of "ScriptNoteDefinitions".
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVNoteMarker.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/xml/Nodes/XMLNodeTesting.h"
#include "tests/xml/support/XMLOutline.h"
#include "tests/xml/support/XMLScriptFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Notes/KVXMLScriptNoteDefinitionsNode.h"
#include "xml/Notes/KVXMLScriptNoteText.h"
#include "xml/Notes/KVXMLScriptNoteWriter.h"
#include "xml/Notes/KVXMLUnanchoredScriptNotesNode.h"
#include "xml/Text/KVSPXMLText.h"

namespace pt = boost::posix_time;

namespace {

// Whole seconds only; tests that need a fraction add it to the result, as in At(2026, 12, 9, 8, 0,
// 0) + pt::microseconds(500000). An impossible date makes boost::gregorian::date throw, so broken
// dates are tested as attribute text instead.
pt::ptime At(int year, int month, int day, int hour, int minute, int second) {
    return pt::ptime(boost::gregorian::date(year, month, day), pt::time_duration(hour, minute, second));
}

// A document of the current format version holding the children under its root.
std::unique_ptr<KVXML> Document(const std::string& children, const char* version = "4") {
    // The children are pasted in unescaped, so they must already be well-formed XML. The version
    // matters to the readers: "1" makes them treat notes differently from "4".
    return xmltest::Parse(std::string("<Korvel Version=\"") + version + "\">" + children + "</Korvel>");
}

// Each test drives the node readers and writers against mText and inspects the outcome through its
// note manager or the serialised XML. The manager keeps its notes between reads, so a test that
// reads more than once empties it with SetNoteCopies({}) first.
class KVXMLScriptNotesTest : public xmltest::XMLScriptFixture {
protected:
    // Returns the manager by reference, so markers and notes changed through it are the ones the
    // next reader or writer on mText works with.
    KVScriptNoteMgr& Notes() { return mText->GetScriptNoteMgr(); }

    void ReadUnanchored(const std::string& notes, const char* version = "4") {
        auto document = Document("<UnanchoredScriptNotes>" + notes + "</UnanchoredScriptNotes>", version);
        KVXMLUnanchoredScriptNotesNode(*document, *mText).Read();
        // A node reader has to leave the cursor where it found it, or the sibling elements read
        // next would be looked up under the wrong parent.
        EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    }

    void ReadContent(const std::string& paragraphs, const char* version = "4") {
        auto document = Document("<Content>" + paragraphs + "</Content>", version);
        KVSPXMLText(*document, mText).ReadElement("Content");
    }

    // The only note read.
    const KVScriptNote& OnlyNote() {
        // This check does not stop the test, so the fallback below must cope with an empty
        // manager. With no note, the static kNone gives the caller a reference that stays valid
        // and the following expectations fail instead of dereferencing null.
        EXPECT_EQ(Notes().GetNoteCount(), 1);
        static const KVScriptNote kNone;
        const KVScriptNote* note = Notes().GetNoteAt(0);
        return note ? *note : kNone;
    }

    // The note written alone under a new root, compacted.
    std::string Written(const KVScriptNote& note) {
        // The root made here carries no Version attribute, which is why results begin with a plain
        // "<Korvel>" and tests can cut or compare the string by exact length.
        auto document = xmlnodetest::EmptyRoot();
        KVXMLScriptNoteWriter(*document, note).Write();
        return xmlnodetest::Compact(*document);
    }

    // Builds a note of one paragraph with one run. The attributes go into the start tag as given,
    // quotes included, and an empty string leaves just a blank there, which is still well-formed.
    static std::string Note(const std::string& attributes, const std::string& text = "Rain") {
        return "<ScriptNote " + attributes + "><Paragraph><Text>" + text + "</Text></Paragraph></ScriptNote>";
    }
};

struct ColorCase {
    const char* text;
    KVColor color;
};

// Before, black read as no colour, so a black note lost its colour at the first reopening.
TEST_F(KVXMLScriptNotesTest, TheColourTextReadsAsItsColourAndBlackStaysBlack) {
    // Three outcomes are kept apart: the literal RRRRGGGGBBBB pattern and an empty text give no
    // colour, twelve hex digits in either letter case give the colour, and a text that is neither,
    // such as "Blue", falls back to black.
    const ColorCase cases[] = {
        {"#RRRRGGGGBBBB", KVColor::None}, {"#000000000000", KVColor::Black}, {"#FFFF7E7E7979", KVColor::Red},
        {"#ffff7e7e7979", KVColor::Red},  {"Blue", KVColor::Black},          {"", KVColor::None},
    };
    for (const ColorCase& c : cases) {
        // Without this the notes would pile up: in the second round OnlyNote would count two notes
        // and look at the first row's colour again.
        Notes().SetNoteCopies({});
        ReadUnanchored(Note(std::string("Color=\"") + c.text + "\""));
        EXPECT_EQ(OnlyNote().color, c.color) << c.text;
    }
}

struct TimeCase {
    const char* dateTime;
    const char* dateModified;
    // Not-a-date-time for "the time of reading".
    pt::ptime created;
    // Not-a-date-time for "the creation time read".
    pt::ptime modified;
};

TEST_F(KVXMLScriptNotesTest, TimesReadAsWrittenOrFallBackToNowAndTheCreationTime) {
    const pt::ptime made = At(2026, 12, 8, 13, 5, 0);
    // The six digits after the point in the text are microseconds, so ".500000" has to come back
    // as exactly half a second.
    const pt::ptime changed = At(2026, 12, 9, 8, 0, 0) + pt::microseconds(500000);
    // A default-constructed ptime is not-a-date-time. The rows use it as a marker whose meaning
    // depends on the column it stands in.
    const pt::ptime now;
    // The two attributes fail independently. Day 99 in "20261299T080000" spoils the modification
    // time alone, which then becomes the creation time of 8 December, while an empty DateTime
    // leaves a valid DateModified untouched.
    const TimeCase cases[] = {
        {"20261208T130500", "20261209T080000.500000", made, changed},
        {"20261208T130500", "", made, now},
        {"20261208T130500", "20261299T080000", made, now},
        {"20261208T130500", "not-a-date-time", made, now},
        {"", "20261209T080000.500000", now, changed},
        {"not-a-date-time", "", now, now},
        {"garbage", "", now, now},
    };
    for (const TimeCase& c : cases) {
        const std::string label = std::string(c.dateTime) + " / " + c.dateModified;
        Notes().SetNoteCopies({});
        // The moment of reading can't be known exactly, so it is bracketed by two clock readings.
        // They must be in universal time and in microseconds, like the time the reader sets: one
        // rounded down to whole seconds could fall before this value.
        const pt::ptime before = pt::microsec_clock::universal_time();
        ReadUnanchored(
            Note(std::string("DateTime=\"") + c.dateTime + "\" DateModified=\"" + c.dateModified + "\""));
        const pt::ptime after = pt::microsec_clock::universal_time();
        const KVScriptNote& note = OnlyNote();
        if (c.created.is_not_a_date_time()) {
            EXPECT_LE(before, note.created) << label;
            EXPECT_LE(note.created, after) << label;
        } else {
            EXPECT_EQ(note.created, c.created) << label;
        }
        // The fallback is compared with the creation time actually read, not with the row. For
        // "garbage" with no DateModified, both times must therefore be the very same instant, not
        // two clock readings taken one after the other.
        EXPECT_EQ(note.modified, c.modified.is_not_a_date_time() ? note.created : c.modified) << label;
    }
}

// Before, the author read was dropped when the note was stored, so every reopening lost it.
TEST_F(KVXMLScriptNotesTest, TheAuthorTypeAndNameSurviveReading) {
    ReadUnanchored(Note("Author=\"Dana\" Name=\"Rewrite\" Type=\"Question\""));
    const KVScriptNote& note = OnlyNote();
    EXPECT_EQ(note.author, "Dana");
    EXPECT_EQ(note.name, "Rewrite");
    EXPECT_EQ(note.type, "Question");
    EXPECT_FALSE(note.IsAnchored());
    // The XML holds no id, so this one was assigned on storing, and assigned ids start no lower
    // than 1.
    EXPECT_GE(note.id, 1);
}

TEST_F(KVXMLScriptNotesTest, ANoteOfTwoParagraphsReadsWithExactlyTwo) {
    // Paragraphs are joined by a carriage return between them and none after the last, so the
    // result has seven characters. A trailing one would come back as a third, empty paragraph when
    // written.
    ReadUnanchored(
        "<ScriptNote><Paragraph><Text>One</Text></Paragraph><Paragraph><Text>Two</Text></Paragraph></"
        "ScriptNote>");
    const KVScriptNote& note = OnlyNote();
    EXPECT_EQ(note.text, "One\rTwo");
    // Written back, it has its two paragraphs again.
    const xmltest::XMLOutline written = xmltest::ParseOutline(Written(note));
    // Has to be fatal, because the next statement dereferences the child.
    ASSERT_NE(written.Child("ScriptNote"), nullptr);
    EXPECT_EQ(written.Child("ScriptNote")->ChildNames(),
              (std::vector<std::string>{"Paragraph", "Paragraph"}));
}

// Plain notes hold no text object of their own; formatted ones keep theirs and write it back.
TEST_F(KVXMLScriptNotesTest, OnlyAFormattedNoteKeepsItsFormattedText) {
    // Instead of spelling out the run attributes, the test writes a plain note, cuts its paragraph
    // and run start tags out of the result, and turns the style into bold. It thus follows the
    // writer if further attributes are added, but depends on a plain run being written with
    // Style="".
    ReadUnanchored(Note(""));
    EXPECT_EQ(OnlyNote().formatted, nullptr);
    // Must be taken before the manager is emptied on the next line, since it is produced from the
    // note stored there.
    const std::string plain = Written(OnlyNote());
    Notes().SetNoteCopies({});
    // The blank after "<Text" matters: it finds a start tag that has attributes.
    const std::size_t text = plain.find("<Text ");
    // Ends just before the closing bracket of the tag, which is why the XML assembled below
    // continues with ">Sam". The paragraph piece, in contrast, runs up to the "<Text" and so
    // includes its own bracket.
    const std::string bold = plain.substr(text, plain.find('>', text) - text);
    const std::string paragraph = plain.substr(plain.find("<Paragraph"), text - plain.find("<Paragraph"));
    // The first run has no attributes and the second is bold, so the two differ in format and the
    // note can't be reduced to its plain text.
    ReadUnanchored("<ScriptNote>" + paragraph + "<Text>Ask </Text>" +
                   std::regex_replace(bold, std::regex("Style=\"\""), "Style=\"Bold\"") +
                   ">Sam</Text></Paragraph></ScriptNote>");
    const KVScriptNote& note = OnlyNote();
    EXPECT_EQ(note.text, "Ask Sam");
    ASSERT_NE(note.formatted, nullptr);
    const xmltest::XMLOutline written = xmltest::ParseOutline(Written(note));
    const xmltest::XMLOutline* runs = written.Find("ScriptNote/Paragraph");
    ASSERT_NE(runs, nullptr);
    // The runs must stay separate, "Ask " and "Sam", since merging them would spread or lose the
    // bold style.
    ASSERT_EQ(runs->children.size(), 2u);
    EXPECT_NE(runs->children[1].Line().find("Style=\"Bold\""), std::string::npos);
    EXPECT_EQ(runs->children[1].text, "Sam");
}

TEST_F(KVXMLScriptNotesTest, AnEmptyOrMissingElementAddsNoNote) {
    ReadUnanchored("");
    EXPECT_EQ(Notes().GetNoteCount(), 0);
    // Here the notes element is absent altogether, as opposed to empty above. The reader must then
    // neither add a note nor move the cursor away from the root.
    auto document = Document("<Other/>");
    KVXMLUnanchoredScriptNotesNode(*document, *mText).Read();
    EXPECT_EQ(Notes().GetNoteCount(), 0);
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
}

TEST_F(KVXMLScriptNotesTest, EveryNoteOfTheElementIsReadInFileOrderUnderNewIds) {
    // The foreign element in between must be stepped over without ending the loop, otherwise
    // "Second" would be lost.
    ReadUnanchored(Note("Name=\"First\"") + "<Other/>" + Note("Name=\"Second\""));
    ASSERT_EQ(Notes().GetNoteCount(), 2);
    EXPECT_EQ(Notes().GetNoteAt(0)->name, "First");
    EXPECT_EQ(Notes().GetNoteAt(1)->name, "Second");
    EXPECT_LT(Notes().GetNoteAt(0)->id, Notes().GetNoteAt(1)->id);
}

TEST_F(KVXMLScriptNotesTest, ANoteInAParagraphIsAnchoredToThatParagraph) {
    ReadContent(
        "<Paragraph Type=\"Action\"><Text>Rain falls.</Text></Paragraph>"
        "<Paragraph Type=\"Action\">" +
        Note("Name=\"Here\"") + "<Text>Thunder.</Text></Paragraph>");
    const KVScriptNote& note = OnlyNote();
    EXPECT_EQ(note.name, "Here");
    // "Rain falls." has 11 characters and the carriage return after it is one more, so the second
    // paragraph starts at position 12.
    EXPECT_EQ(note.anchor, 12);
    // The note's own text, "Rain", must not end up in the script. Embedded marks are kept in this
    // copy, so a mark left behind by the note would show up as well.
    EXPECT_EQ(mText->GetText(KVRangeSpec(0, mText->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kKeep),
              "Rain falls.\rThunder.");
    // The link is stored on both sides: the note knows its anchor position and the paragraph run
    // lists the note's id. Both must agree, as the paragraph writer finds its notes through the
    // run.
    const KVSPParagraphRun* run = mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(12));
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetScriptNoteIDs(), std::vector<int>{note.id});
}

// Notes where no paragraph holds them, or inside another note, read without harm.
TEST_F(KVXMLScriptNotesTest, NotesOutsideParagraphsOrInsideNotesAreReadSafely) {
    ReadContent(
        "<ScriptNote Name=\"Before any paragraph\"/>"
        "<Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph>"
        "<ScriptNote Name=\"Outer\"><ScriptNote Name=\"Inner\"><Paragraph><Text>x</Text></Paragraph>"
        "</ScriptNote><Paragraph><ScriptNote Name=\"Deeper\"/><Text>y</Text></Paragraph></ScriptNote>");
    // Four ScriptNote elements are in the input but two notes result: "Inner" and "Deeper" lie
    // within "Outer" and do not become notes themselves.
    ASSERT_EQ(Notes().GetNoteCount(), 2);
    EXPECT_EQ(Notes().GetNoteAt(0)->name, "Before any paragraph");
    EXPECT_EQ(Notes().GetNoteAt(1)->name, "Outer");
    // A note's text knows no notes: the paragraphs of the inner one are the outer one's.
    EXPECT_EQ(Notes().GetNoteAt(1)->text, "x\ry");
    // Neither "x" nor "y" may leak into the script's text, although both sit in paragraphs below
    // the content element.
    EXPECT_EQ(mText->GetText(KVRangeSpec(0, mText->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                             KVFolioText::EmbeddedMarks::kKeep),
              "Rain.");
}

TEST_F(KVXMLScriptNotesTest, AVersionOneDocumentAddsOnlyAnchoredNotesTypedByDefinitionZero) {
    // The definition with id 0 also stands first in the list; its name, "Idea", is what the note
    // read below must get as its type.
    Notes().GetNoteMarkers() = {KVNoteMarker(0, u'!', "Idea"), KVNoteMarker(1, u'?', "Question")};
    // The element is present and holds a well-formed note, yet in version one nothing is added
    // from it.
    ReadUnanchored(Note("Name=\"General\""), "1");
    EXPECT_EQ(Notes().GetNoteCount(), 0);
    const pt::ptime before = pt::microsec_clock::universal_time();
    ReadContent("<Paragraph Type=\"Action\">" + Note("Color=\"#FFFF7E7E7979\" Name=\"Old\" Type=\"X\"") +
                    "<Text>Rain.</Text></Paragraph>",
                "1");
    const KVScriptNote& note = OnlyNote();
    // The attributes in the file are ignored: Type "X" gives way to the definition's name, Name
    // "Old" is dropped, and the colour is black although the text in the file stands for red. The
    // paragraphs are still read.
    EXPECT_EQ(note.type, "Idea");
    EXPECT_EQ(note.name, "");
    EXPECT_EQ(note.color, KVColor::Black);
    EXPECT_EQ(note.text, "Rain");
    EXPECT_LE(before, note.created);
    EXPECT_EQ(note.modified, note.created);
    EXPECT_TRUE(note.IsAnchored());
}

struct WriteColorCase {
    KVColor color;
    const char* text;
};

TEST_F(KVXMLScriptNotesTest, NoColourAndBlackAreWrittenApart) {
    // KVColor::Unset is written like no colour, so the difference between those two does not
    // survive saving, while black keeps a text of its own.
    const WriteColorCase cases[] = {
        {KVColor::None, "#RRRRGGGGBBBB"},
        {KVColor::Unset, "#RRRRGGGGBBBB"},
        {KVColor::Black, "#000000000000"},
        {KVColor::Pink, "#FFFF8A8AD8D8"},
    };
    for (const WriteColorCase& c : cases) {
        KVScriptNote note;
        note.color = c.color;
        EXPECT_NE(Written(note).find(std::string("Color=\"") + c.text + "\""), std::string::npos) << c.text;
    }
}

TEST_F(KVXMLScriptNotesTest, ANoteIsWrittenWithItsAttributesAndItsTextAsParagraphs) {
    KVScriptNote note;
    note.text = "Rain";
    note.type = "Idea";
    note.name = "Weather";
    note.author = "Dana";
    note.created = At(2026, 12, 8, 13, 5, 0);
    // A quarter of a second is 250000 microseconds and appears as ".250000", while the
    // whole-second creation time is written with no fraction at all.
    note.modified = note.created + pt::microseconds(250000);
    const std::string written = Written(note);
    // Cut before the bracket that closes the ScriptNote start tag, hence none in the expected
    // text. The comparison fixes the order of the attributes too, but leaves the attributes of the
    // paragraph and run open.
    EXPECT_EQ(written.substr(0, written.find("><Paragraph")),
              "<Korvel><ScriptNote Color=\"#RRRRGGGGBBBB\" Type=\"Idea\" Name=\"Weather\" Author=\"Dana\" "
              "DateTime=\"20261208T130500\" DateModified=\"20261208T130500.250000\"");
    EXPECT_NE(written.find(">Rain</Text></Paragraph></ScriptNote></Korvel>"), std::string::npos);
    // The times of a fresh note are not-a-date-time and are written as that word. Reading treats
    // it as a missing time, so such a note gets the time of reading when it is loaded again.
    KVScriptNote unset;
    EXPECT_NE(Written(unset).find("DateTime=\"not-a-date-time\" DateModified=\"not-a-date-time\""),
              std::string::npos);
}

// What is written reads back as itself: colours (black and no colour apart), author and times.
TEST_F(KVXMLScriptNotesTest, AWrittenNoteReadsBackAsItself) {
    for (const KVColor& color : {KVColor::Black, KVColor::None, KVColor::Aqua}) {
        KVScriptNote note;
        note.text = "One\rTwo";
        note.color = color;
        note.author = "Dana";
        note.created = At(2026, 12, 8, 13, 5, 0);
        // Four microseconds are written with leading zeros, so a reader that dropped them and took
        // the fraction as 4 tenths would be caught here.
        note.modified = At(2026, 12, 9, 1, 2, 3) + pt::microseconds(4);
        const std::string written = Written(note);
        Notes().SetNoteCopies({});
        // Strips the root, since ReadUnanchored adds its own: "<Korvel>" has 8 characters and
        // "</Korvel>" has 9, together 17.
        ReadUnanchored(written.substr(8, written.size() - 17));
        const KVScriptNote& read = OnlyNote();
        EXPECT_EQ(read.color, color);
        EXPECT_EQ(read.author, "Dana");
        EXPECT_EQ(read.text, "One\rTwo");
        EXPECT_EQ(read.created, note.created);
        EXPECT_EQ(read.modified, note.modified);
        // Writing the note read must give the same string again, which also covers attributes not
        // compared one by one above.
        EXPECT_EQ(Written(read), written);
    }
}

TEST_F(KVXMLScriptNotesTest, AWriterMadeFromAnIdWritesThatNoteAndAnUnknownIdABareElement) {
    const std::int32_t id =
        Notes().CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    Notes().GetNote(id)->name = "Known";
    // The manager holds a single note, so id + 1 is certain to be unknown. The writer must cope
    // with that and still produce a ScriptNote element, just without the known note's name.
    for (const std::int32_t written : {id, id + 1}) {
        auto document = xmlnodetest::EmptyRoot();
        KVXMLScriptNoteWriter(*document, *mText, written).Write();
        const xmltest::XMLOutline outline = xmltest::ParseOutline(xmltest::Serialise(*document));
        ASSERT_NE(outline.Child("ScriptNote"), nullptr) << written;
        EXPECT_EQ(outline.Child("ScriptNote")->Line().find("Name=\"Known\"") != std::string::npos,
                  written == id);
    }
}

TEST_F(KVXMLScriptNotesTest, AChangedTextIsWrittenInsteadOfTheFormattedOneRead) {
    KVFontDesc bold;
    bold.SetStyle(KVFontSpec::kBold);
    KVScriptNote note;
    // The formatted text is set by hand with words that differ from note.text, the state a note is
    // in once its plain text has been edited after reading.
    note.formatted = KVXMLScriptNoteText::MakePlainText("Old words");
    note.formatted->ApplyFontDesc(bold, KVRangeSpec(0, 3), KVFolioText::UndoRecording::kNone);
    note.text = "New words";
    // The plain text decides: formatting is of use only while it belongs to the same words, so
    // here the writer has to leave the bold "Old" behind.
    const std::string written = Written(note);
    EXPECT_NE(written.find(">New words</Text>"), std::string::npos);
    EXPECT_EQ(written.find("Old words"), std::string::npos);
}

TEST_F(KVXMLScriptNotesTest, TheGeneralNotesAreWrittenInIdOrderAndTheElementAlsoWithoutAny) {
    auto empty = xmlnodetest::EmptyRoot();
    KVXMLUnanchoredScriptNotesNode(*empty, *mText).Write();
    // The element is expected even with no notes in it.
    EXPECT_EQ(xmlnodetest::Compact(*empty), "<Korvel><UnanchoredScriptNotes/></Korvel>");
    EXPECT_TRUE(xmlnodetest::OnRoot(*empty));

    // Gives the anchored note below a paragraph to hang on.
    ScriptTesting::FillParagraphs(*mScript, {{"Rain.", ScriptTesting::ElementShorthands::A}});
    // Ids are given out of order, 5 before 3, so creation order and id order differ. Note 2 is
    // anchored and must be missing from this element, because its paragraph writes it; otherwise
    // it would be read back twice.
    Notes().CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, 5, 0);
    Notes().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, 2, 0);
    Notes().CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, 3, 0);
    Notes().GetNote(5)->name = "Five";
    Notes().GetNote(3)->name = "Three";
    auto document = xmlnodetest::EmptyRoot();
    KVXMLUnanchoredScriptNotesNode(*document, *mText).Write();
    const xmltest::XMLOutline written = xmltest::ParseOutline(xmltest::Serialise(*document));
    const xmltest::XMLOutline* element = written.Child("UnanchoredScriptNotes");
    ASSERT_NE(element, nullptr);
    ASSERT_EQ(element->ChildNames(), (std::vector<std::string>{"ScriptNote", "ScriptNote"}));
    EXPECT_NE(element->children[0].Line().find("Name=\"Three\""), std::string::npos);
    EXPECT_NE(element->children[1].Line().find("Name=\"Five\""), std::string::npos);
}

TEST_F(KVXMLScriptNotesTest, AParagraphWritesItsAnchoredNotesBeforeItsRunsAndSkipsUnknownIds) {
    using namespace ScriptTesting::ElementShorthands;
    ScriptTesting::FillParagraphs(*mScript, {{"Rain.", A}, {"Thunder.", A}});
    // Position 6 is the start of "Thunder.": five characters of "Rain." and one carriage return.
    const std::int32_t id =
        Notes().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 6);
    Notes().GetNote(id)->name = "Loud";
    // No note has id 99, so the paragraph refers to something the manager doesn't hold. The writer
    // must pass over it, without an empty ScriptNote element in its place.
    mText->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(6))->AddScriptNoteID(99);
    const xmltest::XMLOutline written = xmltest::ParseOutline(Write(*mText));
    const xmltest::XMLOutline* content = written.Child("Content");
    ASSERT_NE(content, nullptr);
    ASSERT_EQ(content->children.size(), 2u);
    EXPECT_EQ(content->children[0].ChildNames(), std::vector<std::string>{"Text"});
    // Notes come first within the paragraph, in front of its text, and the paragraph without a
    // note gets no such element.
    EXPECT_EQ(content->children[1].ChildNames(), (std::vector<std::string>{"ScriptNote", "Text"}));
    EXPECT_NE(content->children[1].children[0].Line().find("Name=\"Loud\""), std::string::npos);
}

TEST_F(KVXMLScriptNotesTest, AnchoredAndGeneralNotesSurviveWritingAndReading) {
    using namespace ScriptTesting::ElementShorthands;
    ScriptTesting::FillParagraphs(*mScript, {{"Rain.", A}, {"Thunder.", A}});
    const std::int32_t anchored =
        Notes().CreateNote(KVScriptNoteMgr::Anchoring::kAnchored, KVScriptNoteMgr::kNewID, 6);
    Notes().GetNote(anchored)->text = "Louder";
    Notes().GetNote(anchored)->author = "Dana";
    const std::int32_t general =
        Notes().CreateNote(KVScriptNoteMgr::Anchoring::kGeneral, KVScriptNoteMgr::kNewID, 0);
    Notes().GetNote(general)->text = "Check the ending";
    Notes().GetNote(general)->color = KVColor::Black;

    // The version is written into the root because the same XML is parsed again below, and the
    // readers would treat a version one document differently.
    auto document = xmltest::Parse("<Korvel Version=\"4\"/>");
    KVSPXMLText(*document, mText).WriteElement("Content", {});
    KVXMLUnanchoredScriptNotesNode(*document, *mText).Write();
    const std::string xml = xmltest::Serialise(*document);
    EXPECT_TRUE(xmltest::PassesXmllint(xml));

    // Reading goes into a second script, so nothing found there can be left over from mText. The
    // text belongs to this script, which therefore has to outlive the reference to it.
    std::unique_ptr<KVScript> script = MakePagedScript();
    KVSPText& read = *script->GetText();
    auto again = xmltest::Parse(xml);
    // Content is read before the general notes, in the order they were written, which puts the
    // anchored note at index 0 and the general one at index 1.
    KVSPXMLText(*again, &read).ReadElement("Content");
    KVXMLUnanchoredScriptNotesNode(*again, read).Read();
    KVScriptNoteMgr& notes = read.GetScriptNoteMgr();
    ASSERT_EQ(notes.GetNoteCount(), 2);
    const KVScriptNote& first = *notes.GetNoteAt(0);
    const KVScriptNote& second = *notes.GetNoteAt(1);
    EXPECT_EQ(first.text, "Louder");
    EXPECT_EQ(first.author, "Dana");
    EXPECT_EQ(first.anchor, 6);
    EXPECT_EQ(second.text, "Check the ending");
    EXPECT_EQ(second.color, KVColor::Black);
    EXPECT_FALSE(second.IsAnchored());

    auto rewritten = xmltest::Parse("<Korvel Version=\"4\"/>");
    KVSPXMLText(*rewritten, &read).WriteElement("Content", {});
    KVXMLUnanchoredScriptNotesNode(*rewritten, read).Write();
    // Comparing the whole outlines covers the attributes and script text that are not checked
    // singly above.
    EXPECT_EQ(xmltest::ParseOutline(xmltest::Serialise(*rewritten)).Dump(),
              xmltest::ParseOutline(xml).Dump());
}

// ---- Note definitions ----

struct DefinitionRow {
    std::int32_t id;
    // Zero stands for a definition without a marker character, which the XML holds as an empty
    // Marker.
    char16_t marker;
    const char* name;
    KVColor color;
};

struct DefinitionsCase {
    const char* name;
    const char* children;
    // id, marker, name, colour of each definition read, in order.
    std::vector<DefinitionRow> definitions;
    // An index into the definitions read, whereas the Active attribute in the XML holds an id:
    // Active="2" with the ids 1 and 2 gives index 1.
    int active;
};

// Builds on the fixture above for its text and manager and adds just the parameter.
class KVXMLScriptNoteDefinitionsTest : public KVXMLScriptNotesTest,
                                       public testing::WithParamInterface<DefinitionsCase> {};

TEST_P(KVXMLScriptNoteDefinitionsTest, TheDefinitionsReadReplaceTheManagersOwn) {
    const DefinitionsCase& c = GetParam();
    // Definitions 7 and 8 and the active index 1 are set up to be overwritten. If reading merely
    // added to the list or left the index alone, the size or the index would not match the row.
    Notes().GetNoteMarkers() = {KVNoteMarker(7, u'#', "Kept"), KVNoteMarker(8, u'%', "Also")};
    Notes().SetActiveMarkerIndex(1);
    auto document = Document(c.children);
    KVXMLScriptNoteDefinitionsNode(*document, Notes()).Read();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    const std::vector<KVNoteMarker>& markers = Notes().GetNoteMarkers();
    // Fatal, because the loop indexes the expected rows by the number of markers read.
    ASSERT_EQ(markers.size(), c.definitions.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i].GetID(), c.definitions[i].id) << i;
        EXPECT_EQ(markers[i].GetMarker(), c.definitions[i].marker) << i;
        EXPECT_EQ(markers[i].GetName(), c.definitions[i].name) << i;
        EXPECT_EQ(markers[i].GetColor(), c.definitions[i].color) << i;
        // This flag is separate from the active index: it is expected on every definition read,
        // not just on the chosen one.
        EXPECT_TRUE(markers[i].IsActive()) << i;
    }
    EXPECT_EQ(Notes().GetActiveMarkerIndex(), c.active);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DefinitionsCase. It makes the output show the case's name instead of its raw bytes.
void PrintTo(const DefinitionsCase& c, std::ostream* os) {
    *os << c.name;
}

// Some results are easy to misread. Marker "?x" keeps its first character, and the two UTF-8 bytes
// of the accented letter become one char16_t. A repeated id 3 keeps the first position but takes
// the later values. A missing or unreadable colour becomes black, and id 0 is valid while negative
// ones are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, KVXMLScriptNoteDefinitionsTest,
    testing::Values(
        DefinitionsCase{"no element: the single default", "", {{1, 0, "", KVColor::Black}}, 0},
        DefinitionsCase{"an empty element: the single default",
                        "<ScriptNoteDefinitions Active=\"4\"/>",
                        {{1, 0, "", KVColor::Black}},
                        0},
        DefinitionsCase{
            "the attributes of each, the active one by id",
            "<ScriptNoteDefinitions Active=\"2\">"
            "<ScriptNoteDefinition ID=\"1\" Name=\"Note\" Marker=\"!\" Color=\"#FFFF7E7E7979\"/>"
            "<ScriptNoteDefinition ID=\"2\" Name=\"Question\" Marker=\"?x\" Color=\"#RRRRGGGGBBBB\"/>"
            "</ScriptNoteDefinitions>",
            {{1, u'!', "Note", KVColor::Red}, {2, u'?', "Question", KVColor::None}},
            1},
        DefinitionsCase{
            "the same id twice: the second replaces the first in its place",
            "<ScriptNoteDefinitions Active=\"3\">"
            "<ScriptNoteDefinition ID=\"3\" Name=\"First\" Marker=\"a\"/>"
            "<ScriptNoteDefinition ID=\"4\" Name=\"Other\" Marker=\"b\"/>"
            "<ScriptNoteDefinition ID=\"3\" Name=\"Second\" Marker=\"c\" Color=\"#FFFF7E7E7979\"/>"
            "</ScriptNoteDefinitions>",
            {{3, u'c', "Second", KVColor::Red}, {4, u'b', "Other", KVColor::Black}},
            0},
        DefinitionsCase{"missing and negative ids are dropped; an unknown active id gives the first",
                        "<ScriptNoteDefinitions Active=\"9\">"
                        "<ScriptNoteDefinition Name=\"No id\"/>"
                        "<ScriptNoteDefinition ID=\"-2\" Name=\"Negative\"/>"
                        "<ScriptNoteDefinition ID=\"x\" Name=\"Not a number\"/>"
                        "<ScriptNoteDefinition ID=\"0\" Name=\"Zero\" Marker=\"\" Color=\"red\"/>"
                        "<ScriptNoteDefinition ID=\"5\" Name=\"Accent\" Marker=\"\xC3\xA9\"/>"
                        "</ScriptNoteDefinitions>",
                        {{0, 0, "Zero", KVColor::Black}, {5, u'\u00E9', "Accent", KVColor::Black}},
                        0},
        DefinitionsCase{
            "only dropped definitions: the single default",
            "<ScriptNoteDefinitions Active=\"1\"><ScriptNoteDefinition ID=\"-1\"/></ScriptNoteDefinitions>",
            {{1, 0, "", KVColor::Black}},
            0}));

// The single default definition is written too, so that a file read with it writes it back;
// no definition at all writes no element.
TEST_F(KVXMLScriptNotesTest, TheSingleDefaultDefinitionIsWrittenAndNoneWritesNoElement) {
    for (const bool empty : {false, true}) {
        Notes().GetNoteMarkers().clear();
        // A default-constructed marker is the default definition: id 1, no name, no marker and
        // black, as the expected XML shows.
        if (!empty) Notes().GetNoteMarkers().emplace_back();
        Notes().SetActiveMarkerIndex(0);
        auto document = xmlnodetest::EmptyRoot();
        KVXMLScriptNoteDefinitionsNode(*document, Notes()).Write();
        // With an empty list the root stays bare. Reading such a file yields the single default
        // again, as the first of the cases above shows.
        EXPECT_EQ(xmlnodetest::Compact(*document),
                  empty ? "<Korvel/>"
                        : "<Korvel><ScriptNoteDefinitions Active=\"1\"><ScriptNoteDefinition ID=\"1\" "
                          "Name=\"\" Marker=\"\" Color=\"#000000000000\"/></ScriptNoteDefinitions></Korvel>")
            << empty;
    }
}

// Before, the definitions were read but never written: those of an older file were replaced by
// the single default at the first saving.
TEST_F(KVXMLScriptNotesTest, OtherDefinitionsAreWrittenAndReadBackAsThemselves) {
    Notes().GetNoteMarkers() = {KVNoteMarker(1, u'!', "Note"), KVNoteMarker(2, u'?', "Question"),
                                KVNoteMarker(3, 0, "Plain")};
    // Indexed by position, not id: entry 1 is "Question" with id 2, and entry 2 is "Plain" with id
    // 3. "Note" keeps the black it was constructed with.
    Notes().GetNoteMarkers()[1].SetColor(KVColor::Blue);
    Notes().GetNoteMarkers()[2].SetColor(KVColor::None);
    // Index 1 is the definition with id 2, so the element must say Active="2", and reading has to
    // turn that back into index 1.
    Notes().SetActiveMarkerIndex(1);
    auto document = xmlnodetest::EmptyRoot();
    KVXMLScriptNoteDefinitionsNode(*document, Notes()).Write();
    EXPECT_TRUE(xmlnodetest::OnRoot(*document));
    const std::string written = xmlnodetest::Compact(*document);
    EXPECT_EQ(written,
              "<Korvel><ScriptNoteDefinitions Active=\"2\"><ScriptNoteDefinition ID=\"1\" Name=\"Note\" "
              "Marker=\"!\" Color=\"#000000000000\"/><ScriptNoteDefinition ID=\"2\" Name=\"Question\" "
              "Marker=\"?\" Color=\"#7676D6D6FFFF\"/><ScriptNoteDefinition ID=\"3\" Name=\"Plain\" "
              "Marker=\"\" Color=\"#RRRRGGGGBBBB\"/></ScriptNoteDefinitions></Korvel>");
    // Has to be a copy, since GetNoteMarkers returns a reference to the list that is cleared next.
    const std::vector<KVNoteMarker> before = Notes().GetNoteMarkers();
    Notes().GetNoteMarkers().clear();
    auto again = xmltest::Parse(written);
    KVXMLScriptNoteDefinitionsNode(*again, Notes()).Read();
    ASSERT_EQ(Notes().GetNoteMarkers().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(Notes().GetNoteMarkers()[i].IsSameDefinition(before[i])) << i;
    EXPECT_EQ(Notes().GetActiveMarkerIndex(), 1);
}

}  // namespace
