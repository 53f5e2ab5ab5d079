// The form of plain notes: a note element reads as plain characters exactly when its paragraphs
// are what a new text of those characters writes, and then the slow read agrees: its text holds
// the same characters and writes as a plain one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/xml/Document/XMLDocumentFixture.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Cursor/KVXMLFactory.h"
#include "xml/Notes/KVXMLPlainNoteForm.h"
#include "xml/Notes/KVXMLScriptNoteText.h"
#include "xml/Text/KVXMLText.h"

namespace {

// The note element a text writes, read back as a file's element is.
std::unique_ptr<KVXML> NoteElementOf(KVFolioText& text, const std::string& extra = {}) {
    // The text is written and its bytes parsed again, so the form reads an element that came out
    // of a parser. `extra` goes in as raw bytes before the last closing tag, without passing
    // through the writer. That needs a note with a closing tag: without one rfind gives npos and
    // insert throws std::out_of_range.
    std::unique_ptr<KVXML> written = KVXMLFactory::GetInstance().CreateXML();
    written->CreateDocument("ScriptNote");
    KVXMLText(*written, &text).WriteParagraphs();
    std::string bytes = written->SaveToString();
    if (!extra.empty()) bytes.insert(bytes.rfind("</ScriptNote>"), extra);
    std::unique_ptr<KVXML> read = KVXMLFactory::GetInstance().CreateXML();
    EXPECT_TRUE(read->LoadText(bytes)) << bytes;
    return read;
}

// One note text and the reading expected of it: the characters become a text, `format` may change
// that text, and `extra` is added to the bytes written from it.
struct Case {
    const char* name;
    std::string characters;
    // Formats the text after its characters go in; nothing for a plain text.
    std::function<void(KVFolioText&)> format;
    // Added inside the note element after the paragraphs.
    std::string extra;
    bool plain;
};

// Bolds the characters from `from` up to but not including `to`: 5 to 9 in "Some bold words." is
// the word "bold".
void Bold(KVFolioText& text, int from, int to) {
    KVFontDesc bold;
    bold.SetStyle(1);
    bold.SetValidStyles(1);
    text.ApplyFontDesc(bold, KVRangeSpec(from, to), KVFolioText::UndoRecording::kNone);
}

class KVXMLPlainNoteFormTest : public xmltest::XMLDocumentFixture {};

TEST_F(KVXMLPlainNoteFormTest, OnlyWhatANewTextOfPlainCharactersWritesReadsAsPlain) {
    // A paragraph with no characters is enough to refuse a note: "Ends.\r" has an empty second
    // paragraph after the break, as "One.\r\rThree." has one in the middle. Bold over the whole
    // text is refused like bold on one word, so a uniform format does not count as plain. Of the
    // extras, only loose text between the elements leaves the note plain.
    const std::vector<Case> cases = {
        {"words", "Tighten this beat.", nullptr, "", true},
        {"paragraphs", "First.\rSecond.\rThird.", nullptr, "", true},
        {"an empty paragraph", "One.\r\rThree.", nullptr, "", false},
        {"a break at the end", "Ends.\r", nullptr, "", false},
        {"nothing", "", nullptr, "", false},
        {"past ASCII", "Caf\u00e9.", nullptr, "", false},
        {"a tab", "A\ttab.", nullptr, "", false},
        {"bold inside", "Some bold words.", [](KVFolioText& text) { Bold(text, 5, 9); }, "", false},
        {"bold over all", "All bold.", [](KVFolioText& text) { Bold(text, 0, text.GetTextLength()); }, "",
         false},
        {"a larger size", "Big.",
         [](KVFolioText& text) {
             text.ApplyFontDesc(KVFontDesc::MakeSize(18), KVRangeSpec(0, text.GetTextLength()),
                                KVFolioText::UndoRecording::kNone);
         },
         "", false},
        {"an element of a newer program", "Words.", nullptr, "<Sticker Kind=\"star\"/>", false},
        {"a second run", "Words.", nullptr, "<Paragraph><Text>More</Text><Text>runs</Text></Paragraph>",
         false},
        {"text between the elements", "Words.", nullptr, "stray", true},
    };
    const KVXMLPlainNoteForm form;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::shared_ptr<KVFolioText> text = KVXMLScriptNoteText::MakePlainText(test.characters);
        // Cases given nullptr hold an empty std::function, which tests false and must not be
        // called.
        if (test.format) test.format(*text);
        const std::unique_ptr<KVXML> element = NoteElementOf(*text, test.extra);
        int paragraphs = 0;
        const std::optional<std::string> plain = form.Read(*element, paragraphs);
        EXPECT_EQ(test.plain, plain.has_value());
        // Checked for refused notes too: a slow read can follow only when the cursor is still
        // where it was, and the one below starts from it.
        EXPECT_EQ("ScriptNote", element->GetNodeName()) << "the cursor stays on the note";
        if (!plain) continue;
        // The slow read of the same element agrees.
        KVFolioText read;
        KVXMLText(*element, &read).ReadCursorElement();
        EXPECT_EQ(KVXMLScriptNoteText::PlainText(read), *plain);
        EXPECT_TRUE(KVXMLScriptNoteText::IsPlain(read));
        // Breaks separate paragraphs, so there is one more paragraph than breaks:
        // "First.\rSecond.\rThird." has two breaks and must count 3.
        EXPECT_EQ(static_cast<int>(std::count(plain->begin(), plain->end(), '\r')) + 1, paragraphs);
    }
}

// The bytes of a note element as its text writes them.
std::string WrittenNote(const std::string& characters) {
    std::shared_ptr<KVFolioText> text = KVXMLScriptNoteText::MakePlainText(characters);
    std::unique_ptr<KVXML> written = KVXMLFactory::GetInstance().CreateXML();
    written->CreateDocument("ScriptNote");
    KVXMLText(*written, text.get()).WriteParagraphs();
    return written->SaveToString();
}

// The bytes with the first `from` replaced by `to`.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    // A missing `from` fails the test but returns the bytes unchanged; without the check a case
    // would quietly read the unmodified note and prove nothing.
    const std::size_t at = bytes.find(from);
    EXPECT_NE(std::string::npos, at) << from;
    if (at != std::string::npos) bytes.replace(at, from.size(), to);
    return bytes;
}

// A file's note element read where the document keeps the file's bytes reads as the same element
// parsed into a tree does: the paragraphs taken from their bytes are exactly the plain ones.
TEST_F(KVXMLPlainNoteFormTest, ParagraphsReadFromTheirBytesReadAsTheirElements) {
    const std::string words = WrittenNote("Words here.");
    const std::string two = WrittenNote("First.\rSecond.");
    const std::size_t tagEnd = words.find('>', words.find("<Text"));
    // The start tag is cut out as written, so the cases need not spell its attributes. The count
    // includes the bracket: a tag from 10 to 21 has 21 + 1 - 10 = 12 characters.
    const std::string runTag = words.substr(words.find("<Text"), tagEnd + 1 - words.find("<Text"));
    // Nested calls run from the inside out: the reordering first removes Alignment and then puts
    // it back after StartsNewPage. "another size" puts a 1 before the digits of the size, so 12
    // would become 112.
    const std::pair<const char*, std::string> cases[] = {
        {"as written", words},
        {"two paragraphs", two},
        {"other white space between the tags",
         Replaced(Replaced(words, runTag, "\n\t  " + runTag), "</Text>", "</Text>\r\n   ")},
        {"a reference", Replaced(words, "Words here.", "Words &amp; here.")},
        {"a character reference", Replaced(words, "Words here.", "Words&#32;here.")},
        {"a greater-than sign", Replaced(words, "Words here.", "Words > here.")},
        {"an empty run", Replaced(words, ">Words here.</Text>", "/>")},
        {"an element in the run", Replaced(words, "Words here.", "Words <Sticker/>here.")},
        {"a comment in the run", Replaced(words, "Words here.", "Words <!-- c -->here.")},
        {"CDATA in the run", Replaced(words, "Words here.", "<![CDATA[Words here.]]>")},
        {"a space in an end tag", Replaced(words, "</Text>", "</Text >")},
        {"another size", Replaced(words, runTag, Replaced(runTag, "Size=\"", "Size=\"1"))},
        {"the paragraph's attributes reordered",
         Replaced(Replaced(words, "Alignment=\"Left\" ", ""), "StartsNewPage=\"No\"",
                  "StartsNewPage=\"No\" Alignment=\"Left\"")},
        {"single quotes", Replaced(words, "Alignment=\"Left\"", "Alignment='Left'")},
        {"an element after the run", Replaced(words, "</Text>", "</Text><Sticker/>")},
        {"a tab in the run", Replaced(words, "Words here.", "Words\there.")},
    };
    const KVXMLPlainNoteForm form;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        SCOPED_TRACE(bytes);
        std::unique_ptr<KVXML> tree = KVXMLFactory::GetInstance().CreateXML();
        ASSERT_TRUE(tree->LoadText(bytes));
        KVMemObject block(static_cast<int>(bytes.size()));
        block.Write(bytes.data(), static_cast<int>(bytes.size()));
        const std::unique_ptr<KVXML> file = KVXMLFactory::GetInstance().OpenXML(std::move(block));
        ASSERT_TRUE(file);
        int treeParagraphs = 0;
        int fileParagraphs = 0;
        const std::optional<std::string> fromTree = form.Read(*tree, treeParagraphs);
        const std::optional<std::string> fromFile = form.Read(*file, fileParagraphs);
        // No expected value is given: both readings may refuse a note, and two empty optionals
        // compare equal. What fails is one reading taking a note that the other refuses, or giving
        // other characters.
        EXPECT_EQ(fromTree, fromFile);
        EXPECT_EQ(treeParagraphs, fileParagraphs);
        EXPECT_EQ("ScriptNote", file->GetNodeName()) << "the cursor stays on the note";
    }
    // Declared outside the inner scope so that the document outlives the block it was opened from:
    // the read that follows can rely only on what the document itself holds.
    std::unique_ptr<KVXML> file;
    {
        KVMemObject block(static_cast<int>(two.size()));
        block.Write(two.data(), static_cast<int>(two.size()));
        file = KVXMLFactory::GetInstance().OpenXML(std::move(block));
    }
    int paragraphs = 0;
    // The loop above would also pass if both readings refused every case; this read requires the
    // characters themselves from a document opened from bytes.
    EXPECT_EQ(std::optional<std::string>("First.\rSecond."), form.Read(*file, paragraphs));
    EXPECT_EQ(2, paragraphs);
}

}  // namespace
