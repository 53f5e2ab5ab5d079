// Tests of the text codec: one "Paragraph" per paragraph on writing, the element operations, and
// the by-name walk over every node of a text element on reading.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVFolioText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/support/KVTestSupport.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Text/KVXMLNodeReader.h"
#include "xml/Text/KVXMLNodeWriter.h"
#include "xml/Text/KVXMLText.h"

namespace {

// Records the paragraphs it is asked to write and the elements it is asked to read.
class RecordingCodec : public KVXMLText {
public:
    using KVXMLText::KVXMLText;

    // The range is logged before the base class is called, so the log holds the ranges in the
    // order they are asked for, as in "{0,3}{4,7}", while the base class still supplies the
    // writer.
    std::unique_ptr<KVXMLNodeWriter> CreateParagraphWriter(KVGenericRange<int> paragraph) override {
        written += "{" + std::to_string(paragraph.start) + "," + std::to_string(paragraph.end) + "}";
        return KVXMLText::CreateParagraphWriter(paragraph);
    }
    // Names are logged only while the cursor stands on an element. The walk also stops on text
    // nodes, and these add nothing, so the "a" inside a "Text" leaves no entry between "Text" and
    // the next element.
    std::unique_ptr<KVXMLNodeReader> CreateNodeReader() override {
        if (GetDocument().GetNodeType() == KVXML::kElementNode) {
            read += (read.empty() ? "" : " ") + GetDocument().GetNodeName();
        }
        return KVXMLText::CreateNodeReader();
    }

    std::string written;
    std::string read;
};

// Counts the children of one name and brings the cursor back to the element it started on. With no
// such child it returns before MoveToParent, because no step down was made and a step up would
// leave the caller one level too high.
int CountChildren(KVXML& document, const std::string& name) {
    int count = 0;
    if (!document.MoveToChild(name)) return 0;
    do {
        ++count;
    } while (document.MoveToNextSiblingNamed(name));
    document.MoveToParent();
    return count;
}

class KVXMLTextTest : public FolioTesting::FTTextFixture {
protected:
    // The content replaces the empty range 0..0 of a new text. The codecs get a plain pointer to
    // the result, so a test has to keep the shared pointer for as long as its codec is used.
    std::shared_ptr<KVFolioText> TextOf(const char* content) {
        auto text = std::make_shared<KVFolioText>();
        text->SetText(KVString(content), KVRangeSpec(0, 0));
        return text;
    }
};

struct ParagraphCase {
    const char* text;
    const char* written;
};

// A range leaves out its closing "\r", so the next paragraph starts at the end plus one: in
// "One\rTwo" the break is unit 3 and the second range is 4..7. A break at the very end opens an
// empty paragraph at the text's length, as {4,4} shows.
const ParagraphCase kParagraphCases[] = {
    {"", "{0,0}"},
    {"One", "{0,3}"},
    {"One\rTwo", "{0,3}{4,7}"},
    {"One\r", "{0,3}{4,4}"},
    {"\r\r", "{0,0}{1,1}{2,2}"},
};

TEST_F(KVXMLTextTest, EveryParagraphIsWrittenOnceAndATrailingBreakWritesAnEmptyOne) {
    for (const ParagraphCase& c : kParagraphCases) {
        auto text = TextOf(c.text);
        auto document = xmltest::Create("Content");
        RecordingCodec codec(*document, text.get());
        codec.WriteParagraphs();
        EXPECT_EQ(codec.written, c.written) << kvtest::Escaped(c.text);
        EXPECT_EQ(document->GetNodeName(), "Content");
        // Each logged range has one opening brace, so the braces count the writers asked for.
        // Comparing them with the children catches a writer that makes no element or more than
        // one.
        const int paragraphs = static_cast<int>(std::count(codec.written.begin(), codec.written.end(), '{'));
        EXPECT_EQ(CountChildren(*document, "Paragraph"), paragraphs);
    }
}

TEST_F(KVXMLTextTest, WriteElementSetsTheAttributesInOrderAndReturnsToTheParent) {
    auto text = TextOf("A\rB");
    auto document = xmltest::Create("Korvel");
    RecordingCodec codec(*document, text.get());
    codec.WriteElement("Alt", {{"Id", 9}, {"Current", -1}});
    EXPECT_EQ(document->GetNodeName(), "Korvel");
    ASSERT_TRUE(document->MoveToChild("Alt"));
    EXPECT_EQ(document->GetAttribute("Id"), "9");
    EXPECT_EQ(document->GetAttribute("Current"), "-1");
    // The break in "A\rB" gives two paragraphs, and both must lie inside "Alt".
    EXPECT_EQ(CountChildren(*document, "Paragraph"), 2);
}

TEST_F(KVXMLTextTest, ReadingWalksEveryElementOfTheNamedChildOnly) {
    auto text = TextOf("");
    auto document = xmltest::Parse(
        "<Korvel><Header><Paragraph/></Header><Content><Paragraph><Text>a</Text></Paragraph>"
        "<Unknown><Paragraph/></Unknown></Content></Korvel>");
    // The handle taken here shows later that a read puts the cursor back, both when the named
    // child is found and when it is missing.
    const KVXMLNodeHandle root = document->GetCurrentNode();
    RecordingCodec codec(*document, text.get());
    codec.ReadElement("Content");
    // A paragraph nested in an unknown element is still reached.
    EXPECT_EQ(codec.read, "Content Paragraph Text Unknown Paragraph");
    EXPECT_EQ(document->GetCurrentNode(), root);
    // A second codec starts with an empty log, so an empty log afterwards means the missing
    // "Footer" led to no read at all.
    RecordingCodec missing(*document, text.get());
    missing.ReadElement("Footer");
    EXPECT_EQ(missing.read, "");
    EXPECT_EQ(document->GetCurrentNode(), root);
}

TEST_F(KVXMLTextTest, ReadElementWithAttributesReadsTheCurrentElementWhenTheChildIsMissing) {
    auto text = TextOf("");
    auto document = xmltest::Parse("<AltCollection><Alt Id='5' Bad='x'><Paragraph/></Alt></AltCollection>");
    RecordingCodec codec(*document, text.get());
    // The values start at 0 so that -1 can only come from the read: "x" is no number and "Missing"
    // has no attribute, and both give -1.
    KVXMLIntAttributes attributes{{"Id", 0}, {"Bad", 0}, {"Missing", 0}};
    codec.ReadElementWithAttributes("Alt", attributes);
    EXPECT_EQ(attributes[0].value, 5);
    EXPECT_EQ(attributes[1].value, -1);
    EXPECT_EQ(attributes[2].value, -1);
    EXPECT_EQ(codec.read, "Alt Paragraph");
    EXPECT_EQ(document->GetNodeName(), "AltCollection");
    // The alternates reader stands on each "Alt" itself and names it.
    ASSERT_TRUE(document->MoveToChild("Alt"));
    // The cursor is now on an "Alt" that has no "Alt" child, so the current element itself is read
    // and the cursor must end on it, not on its parent.
    RecordingCodec onAlt(*document, text.get());
    KVXMLIntAttributes id{{"Id", 0}};
    onAlt.ReadElementWithAttributes("Alt", id);
    EXPECT_EQ(id[0].value, 5);
    EXPECT_EQ(onAlt.read, "Alt Paragraph");
    EXPECT_EQ(document->GetNodeName(), "Alt");
}

// A null text counts as one empty paragraph, the same {0,0} that an empty text gives.
TEST_F(KVXMLTextTest, ACodecWithoutTextWritesOneParagraph) {
    auto document = xmltest::Create("Content");
    RecordingCodec codec(*document, nullptr);
    codec.WriteParagraphs();
    EXPECT_EQ(codec.written, "{0,0}");
}

}  // namespace
