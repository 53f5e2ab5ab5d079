// The tab-delimited dialogue rows of small scripts, field by field: a row per cue and per further
// dialogue of a speech, parentheticals in the row they belong to, the scene number of the scene a
// row lies in (empty for a heading without one), and the paragraphs before the first cue in rows
// of their own rather than run into the first cue's. The scripts have no file and no window: the
// title and the date are empty.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "interchange/Export/KVTabDelimitedExportObject.h"
#include "interchange/Import/KVImportedParagraphs.h"
#include "script/Document/KVSPDocument.h"
#include "script/Text/KVSPText.h"
#include "tests/interchange/support/ICFixture.h"

namespace {

using InterchangeTesting::ICFixture;
namespace Types = KVElementTypes;

struct Paragraph {
    const char* text;
    KVElementTypeID type;
    const char* sceneNumber = nullptr;  // for a heading, the number it carries
};

struct Case {
    const char* name;
    std::vector<Paragraph> paragraphs;
    const char* rows;
};

class KVTabDelimitedRowsTest : public ICFixture {
protected:
    std::string Rows(const std::vector<Paragraph>& script) {
        KVImportedParagraphs paragraphs;
        for (const Paragraph& paragraph : script) {
            paragraphs.Add(paragraph.text, paragraph.type);
            if (paragraph.sceneNumber) paragraphs.SetLastSceneNumber(paragraph.sceneNumber);
        }
        auto document = std::make_shared<KVSPDocument>(nullptr);
        paragraphs.FillScript(*document->GetText());
        KVMemObject block;
        std::string bytes;
        KVTabDelimitedExportObject(*document, std::make_unique<KVOStream>(block), "Out")
            .ExportToBuffer(block, bytes);
        return bytes;
    }
};

TEST_F(KVTabDelimitedRowsTest, EachCueAndFurtherDialogueIsARowOfSevenFields) {
    const Paragraph heading12{"INT. HALL - DAY", Types::kSceneHeading, "12"};
    const Paragraph anna{"ANNA", Types::kCharacter};
    const Paragraph hi{"Hi.", Types::kDialogue};
    const Case cases[] = {
        {"no cue, no row", {{"INT. HALL - DAY", Types::kSceneHeading}, {"She waits.", Types::kAction}}, ""},
        {"cue and dialogue", {anna, hi}, "\t\t\tANNA\t\t\tHi."},
        {"the parenthetical in the cue's row",
         {anna, {"(softly)", Types::kParenthetical}, hi},
         "\t\t\tANNA\t(softly)\t\tHi."},
        {"a further dialogue: the speaker without the extension, the parenthetical before it",
         {{"ANNA (V.O.)", Types::kCharacter},
          {"One.", Types::kDialogue},
          {"(beat)", Types::kParenthetical},
          {"Two.", Types::kDialogue}},
         "\t\t\tANNA (V.O.)\t\t\tOne.\r\n\t\t\tANNA\t(beat)\t\tTwo."},
        {"two cues in a row", {anna, {"BEN", Types::kCharacter}, hi}, "\t\t\tANNA\t\r\n\t\t\tBEN\t\t\tHi."},
        {"the scene number of the heading", {heading12, anna, hi}, "\t\t12\tANNA\t\t\tHi."},
        {"a heading without a number gives none",
         {{"w0", Types::kSceneHeading}, anna, hi},
         "\t\t\tANNA\t\t\tHi."},
        {"the number of the row's own scene, not an earlier one's",
         {heading12, {"w1", Types::kSceneHeading}, anna, hi},
         "\t\t\tANNA\t\t\tHi."},
        {"a dialogue before the first cue has a row of its own",
         {{"w0", Types::kSceneHeading}, {"w1", Types::kDialogue}, anna, hi},
         "\t\t\t\t\t\tw1\r\n\t\t\tANNA\t\t\tHi."},
        {"a parenthetical before the first cue waits for that row",
         {{"(before)", Types::kParenthetical}, {"Hello.", Types::kDialogue}, anna, hi},
         "\t\t\t\t(before)\t\tHello.\r\n\t\t\tANNA\t\t\tHi."},
        {"two dialogues before the first cue",
         {{"a", Types::kDialogue}, {"b", Types::kDialogue}},
         "\t\t\t\t\t\ta\r\n\t\t\t\t\t\tb"},
        {"a parenthetical before the first cue and no dialogue writes nothing",
         {{"(alone)", Types::kParenthetical}, anna, hi},
         "\t\t\tANNA\t\t\tHi."},
    };
    for (const Case& row : cases) EXPECT_EQ(row.rows, Rows(row.paragraphs)) << row.name;
}

}  // namespace
