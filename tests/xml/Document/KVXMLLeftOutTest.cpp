// A native file with one damaged value in one element: the open tells the writer once that some of
// the element's data was left out, and reads the element's other values and the rest of the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/Document/KVSPDocument.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Characters/KVXMLTraitsDataNode.h"
#include "xml/Nodes/KVXMLDeletedTextNode.h"
#include "xml/Nodes/KVXMLListItemsNode.h"
#include "xml/Nodes/KVXMLRevisionsNode.h"
#include "xml/Nodes/KVXMLWatermarkingNode.h"
#include "xml/Notes/KVXMLScriptNoteDefinitionsNode.h"
#include "xml/Notes/KVXMLScriptNoteReader.h"
#include "xml/Readers/KVXMLLeftOut.h"

namespace {

// Goes in front of the damaged element in each case of the first test, so that finding "Rain." in
// the save shows the damage did not stop the reading of the script itself.
const std::string kRain = "<Content><Paragraph Type=\"Action\"><Text>Rain.</Text></Paragraph></Content>";

// One row: the same feature element twice, readable and damaged. The kept text is looked for in
// the saves of both, so it must be something the writer puts out in either case.
struct DamageCase {
    const char* what;
    // The element, once whole and once with the damaged value (twice where two are damaged).
    std::string whole;
    std::string damaged;
    // The noun phrase that KVXMLLeftOut::MessageFor sets into the warning. It comes from the
    // reader's own constant, so a row also checks which reader reported the damage.
    const char* words;
    // A text the save of the damaged file still holds: a value read beside the damaged one.
    std::string kept;
};

// Each element is a template with "@" where the damage goes, and the rows fill it once with a good
// value and once with a bad one.
std::vector<DamageCase> Cases() {
    const std::string beat =
        "<ListItem Id=\"3f2504e0-4f89-41d3-9a0c-0305e82c3301\" Title=\"Meet\" Type=\"Beat\" "
        "Color=\"#FFFFFFFFFFFF\"/>";
    const std::string goal =
        "<ListItem Id=\"5a2504e0-4f89-41d3-9a0c-0305e82c3302\" Title=\"Goal\" Type=\"Beat\" "
        "Color=\"@\"/>";
    // Takes the text by value, so one template serves both halves of a row. It fills the first "@"
    // only, and the text must hold one: otherwise find gives npos and std::string::replace throws.
    const auto replace = [](std::string text, const std::string& with) {
        return text.replace(text.find('@'), 1, with);
    };
    const std::string revisions =
        "<Revisions RevisionMode=\"No\" ActiveSet=\"1\" Location=\"7.50\">"
        "<Revision ID=\"1\" Name=\"White Draft\" Color=\"#FFFF7E7E7979\"/>"
        "<Revision ID=\"@\" Name=\"Blue Draft\" Color=\"#76765656FFFF\"/></Revisions>";
    // The kept text for this one is Offset="2" with its opening quote, so the good value 12 in the
    // second location cannot be mistaken for it.
    const std::string deleted =
        "<DeletedText><DeletedTextLocation RevisionID=\"1\" Offset=\"2\"/>"
        "<DeletedTextLocation RevisionID=\"1\" Offset=\"@\"/></DeletedText>";
    // The damaged value sits on the outer element here, so finding STUDIO shows that the children
    // are still read after a bad attribute of their parent.
    const std::string watermark =
        "<Watermarking Opacity=\"@\" Position=\"Center\"><Distribution><Name>STUDIO</Name></Distribution>"
        "</Watermarking>";
    const std::string notes =
        "<ScriptNoteDefinitions Active=\"1\">"
        "<ScriptNoteDefinition ID=\"1\" Name=\"Question\" Marker=\"?\" Color=\"#7676D6D6FFFF\"/>"
        "<ScriptNoteDefinition ID=\"@\" Name=\"Idea\" Marker=\"!\" Color=\"#000000000000\"/>"
        "</ScriptNoteDefinitions>";
    // Two notes with one marker each: the first is damaged in its date, the second in its colour.
    // The text of the second must survive its own bad colour.
    const std::string unanchored =
        "<UnanchoredScriptNotes><ScriptNote Color=\"#FFFF00000000\" Name=\"One\" DateTime=\"@\">"
        "<Paragraph><Text>first</Text></Paragraph></ScriptNote>"
        "<ScriptNote Color=\"@\" Name=\"Two\" DateTime=\"20240101T120000\">"
        "<Paragraph><Text>second</Text></Paragraph></ScriptNote></UnanchoredScriptNotes>";
    // Fills two markers in file order. The second search starts again from the front, so the first
    // value must not hold an "@" itself. For the traits, "" and "not an id" give Name="" and
    // ID="not an id".
    const auto both = [](std::string text, const std::string& first, const std::string& second) {
        text.replace(text.find('@'), 1, first);
        return text.replace(text.find('@'), 1, second);
    };
    const std::string traits =
        "<Characters><CharacterTraitData><Traits>"
        "<Trait Name=\"Age\" ID=\"a771e8a7-0c6f-401c-ab87-b50f83fc64b4\" Type=\"text\"/>"
        "<Trait Name=\"@\" ID=\"@\" Type=\"text\"/></Traits><Holders/></CharacterTraitData></Characters>";
    // Three rows damage two values at once, which shows that the warning is given once for the
    // element and not once a value. Bad values may look nearly right: "#FFFF0000000Z" has the
    // proper length but ends in a letter that is no hexadecimal digit, and "-2" is a number but no
    // usable id. The row for the item's type adds a second item instead of changing the first.
    return {
        {"two notes' date and colour", both(unanchored, "20240101T120000", "#FFFF00000000"),
         both(unanchored, "yesterday", "red"), KVXMLScriptNoteReader::kNoteDataWords, "second"},
        {"a trait's id and a trait without a name",
         both(traits, "Mood", "b771e8a7-0c6f-401c-ab87-b50f83fc64b5"), both(traits, "", "not an id"),
         KVXMLTraitsDataNode::kCharacterDataWords, "Name=\"Age\""},
        {"a list item's colour", "<ListItems>" + beat + replace(goal, "#FFFF00000000") + "</ListItems>",
         "<ListItems>" + beat + replace(goal, "#FFFF0000000Z") + "</ListItems>",
         KVXMLListItemsNode::kListItemDataWords, "Title=\"Goal\""},
        {"two list item colours", "<ListItems>" + beat + replace(goal, "#FFFF00000000") + "</ListItems>",
         "<ListItems>" + std::string(beat).replace(beat.find("#FFFFFFFFFFFF"), 13, "white") +
             replace(goal, "red") + "</ListItems>",
         KVXMLListItemsNode::kListItemDataWords, "Title=\"Meet\""},
        {"a list item's type", "<ListItems>" + beat + "</ListItems>",
         "<ListItems>" + beat +
             "<ListItem Id=\"7c2504e0-4f89-41d3-9a0c-0305e82c3303\" Title=\"X\" Type=\"Plot\"/></ListItems>",
         KVXMLListItemsNode::kListItemDataWords, "Title=\"Meet\""},
        {"a revision set's id", replace(revisions, "7"), replace(revisions, "seven"),
         KVXMLRevisionsNode::kRevisionDataWords, "Name=\"White Draft\""},
        {"a deletion's offset", replace(deleted, "12"), replace(deleted, "twelve"),
         KVXMLDeletedTextNode::kDeletedTextWords, "Offset=\"2\""},
        {"the watermark's opacity", replace(watermark, "40"), replace(watermark, "forty"),
         KVXMLWatermarkingNode::kWatermarkDataWords, "STUDIO"},
        {"a note definition's id", replace(notes, "2"), replace(notes, "-2"),
         KVXMLScriptNoteDefinitionsNode::kNoteDefinitionDataWords, "Name=\"Question\""},
    };
}

class KVXMLLeftOutTest : public xmltest::XMLDocumentFixture {};

TEST_F(KVXMLLeftOutTest, OneDamagedValueIsToldOnceAndTheRestReads) {
    for (const DamageCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // The alerts gather in the fixture over all rows, so they are emptied before each open
        // that is judged.
        mAlerts.clear();
        // The readable half is the control: it must raise no alert, so the one expected below can
        // only come from the damage.
        const std::string whole = OpenAndSave(MakeScreenplay(), kRain + c.whole);
        EXPECT_TRUE(mAlerts.empty()) << (mAlerts.empty() ? "" : mAlerts.front());
        EXPECT_NE(std::string::npos, whole.find(c.kept));

        mAlerts.clear();
        // A new screenplay, so nothing read from the whole element can stand in for what the
        // damaged one lost.
        const std::string saved = OpenAndSave(MakeScreenplay(), kRain + c.damaged);
        // Before, the open said nothing.
        EXPECT_EQ(std::vector<std::string>{KVXMLLeftOut::MessageFor(c.words)}, mAlerts);
        EXPECT_NE(std::string::npos, saved.find(c.kept)) << saved;
        EXPECT_NE(std::string::npos, saved.find("Rain.")) << saved;
    }
}

// Damaged notes in the script's paragraphs and among the general notes: one warning for the
// open, however many notes had damage. Before, the open said nothing.
TEST_F(KVXMLLeftOutTest, DamagedNotesAnywhereAreToldOncePerOpen) {
    // The name serves as the note's text too, and the colour is the only value that varies in
    // kind: a colour word where the file needs "#" and digits.
    const auto note = [](const std::string& name, const std::string& color) {
        return "<ScriptNote Color=\"" + color + "\" Name=\"" + name +
               "\" DateTime=\"20240101T120000\"><Paragraph><Text>" + name +
               "</Text></Paragraph></ScriptNote>";
    };
    // Three damaged notes in two places, two inside paragraphs of the script and one among the
    // unanchored notes, so a count kept for each paragraph or each list would show up as more than
    // one alert.
    const std::string file = "<Content><Paragraph Type=\"Action\">" + note("in", "blue") +
                             "<Text>Rain.</Text></Paragraph><Paragraph Type=\"Action\">" +
                             note("again", "green") +
                             "<Text>Snow.</Text></Paragraph></Content><UnanchoredScriptNotes>" +
                             note("general", "grey") + "</UnanchoredScriptNotes>";
    mAlerts.clear();
    const std::string saved = OpenAndSave(MakeScreenplay(), file);
    EXPECT_EQ(std::vector<std::string>{KVXMLLeftOut::MessageFor(KVXMLScriptNoteReader::kNoteDataWords)},
              mAlerts);
    // The angle brackets match a note's text and not its Name attribute, and they keep "in" from
    // being found inside "again".
    for (const char* kept : {">in<", ">again<", ">general<", "Snow."})
        EXPECT_NE(std::string::npos, saved.find(kept));
    // The same bytes opened again must warn again: what was told belongs to one open, not to the
    // run of the program.
    mAlerts.clear();
    OpenAndSave(MakeScreenplay(), file);
    EXPECT_EQ(1u, mAlerts.size()) << "a second open says so again";
}

// The other tests build their expected alert with MessageFor as well, so a change of wording would
// pass them unnoticed. This one holds the sentence itself.
TEST_F(KVXMLLeftOutTest, TheWarningNamesWhatWasLeftOut) {
    EXPECT_EQ("Some tag data in this document could not be read and was left out.",
              KVXMLLeftOut::MessageFor("tag data"));
}

}  // namespace
