// Tests of the rich-text paragraph and run readers and writers: a written rich text read back,
// and a paragraph's user data written without touching the text's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVStyleRunInfo.h"
#include "FolioText/Embedded/KVEmbeddedRef.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Paragraphs/KVAbstractParagraphDataMgr.h"
#include "FolioText/Paragraphs/KVTextParagraphRun.h"
#include "FolioText/Rich/KVRTText.h"
#include "tests/FolioText/support/FTTextFixture.h"
#include "tests/xml/support/XMLTestDocuments.h"
#include "xml/Cursor/KVXML.h"
#include "xml/KVXMLUserDataCollection.h"
#include "xml/Text/KVXMLText.h"

namespace {

// A reference of known size, two units long in the text.
class SizedRef : public KVEmbeddedRef {
public:
    SizedRef() : KVEmbeddedRef(kHeaderFieldType, 4, 0) {}
    // The size is fixed and the graphics argument is ignored, so the object's extent depends on no
    // drawing surface.
    KVGenericDimension<int> GetSize(KVGraphics*) override { return {30, 12}; }
};

// The collection factory is static state shared by the whole test program: SetUp installs the XML
// collection after the base fixture is up, and TearDown puts an empty factory back before the base
// goes down.
class KVXMLRichParagraphsTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        KVXMLUserDataCollection::Install();
    }
    void TearDown() override {
        KVUserDataCollection::SetFactory({});
        FTTextFixture::TearDown();
    }

    static std::string Write(KVFolioText& text) {
        auto document = xmltest::Create("Korvel");
        KVXMLText codec(*document, &text);
        codec.WriteElement("Content", {});
        return xmltest::Serialise(*document);
    }

    static std::unique_ptr<KVRTText> Read(const std::string& xml) {
        auto text = std::make_unique<KVRTText>();
        auto document = xmltest::Parse(xml);
        KVXMLText codec(*document, text.get());
        codec.ReadElement("Content");
        return text;
    }

    // Finds the user data of the paragraph run at the offset, first putting an empty run there if
    // the manager has none. The run is looked up again after SetRunAt because the one passed in is
    // a temporary. The reference cast throws std::bad_cast for another kind of collection, so it
    // relies on the factory installed in SetUp.
    static KVXMLUserDataCollection& UserDataAt(KVRTText& text, int offset) {
        KVAbstractParagraphDataMgr* manager = text.GetParagraphDataMgr();
        if (!manager->GetRunAt(KVPositionSpec(offset))) manager->SetRunAt(KVTextParagraphRun(), offset);
        auto* run = dynamic_cast<KVTextParagraphRun*>(manager->GetRunAt(KVPositionSpec(offset)));
        return dynamic_cast<KVXMLUserDataCollection&>(*run->GetUserData());
    }

    // One format per text unit, breaks included, so two texts compare equal however their runs are
    // cut: a bold word held as one run or as two gives the same list.
    static std::vector<KVFontDesc> CharacterFormats(KVFolioText& text) {
        std::vector<KVFontDesc> formats;
        for (int i = 0; i < text.GetTextLength(); ++i)
            formats.push_back(text.GetFontDesc(KVRangeSpec(i, i + 1)));
        return formats;
    }
};

// The breaks stand at 9, 30 and 31, so the four paragraphs start at 0, 10, 31 and 32 and the third
// is empty. The bold format covers "Dear", and the two paragraph formats are set at 10 and 33, in
// the second and the last paragraph.
TEST_F(KVXMLRichParagraphsTest, AWrittenRichTextReadsBackTheSameAndWritesTheSameBytes) {
    KVRTText text;
    text.SetText(KVString("Dear Ann,\rThe rain came early.\r\rYours, B."), KVRangeSpec(0, 0));
    KVFontDesc bold;
    bold.SetStyle(1);
    bold.SetSize(18);
    text.ApplyFontDesc(bold, KVRangeSpec(0, 4), KVFolioText::UndoRecording::kNone);
    KVFontDesc red;
    red.SetTextColor(KVColor(0xFFFF, 0, 0));
    // Over the second paragraph's break too, which gives the empty paragraph's break its colour.
    text.ApplyFontDesc(red, KVRangeSpec(14, 31), KVFolioText::UndoRecording::kNone);
    text.SetParagraphDesc(KVParagraphDesc::MakeAlignment(1), KVRangeSpec(10));
    text.SetParagraphDesc(KVParagraphDesc::MakeIndents(36, 72, 300), KVRangeSpec(33));
    const std::string first = Write(text);
    auto read = Read(first);
    EXPECT_EQ(read->GetText(KVRangeSpec(0, read->GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                            KVFolioText::EmbeddedMarks::kKeep)
                  .ToStdString(),
              "Dear Ann,\rThe rain came early.\r\rYours, B.");
    EXPECT_EQ(CharacterFormats(*read), CharacterFormats(text));
    // The indents were set at 33 but are looked up at 32: a paragraph's format holds for the whole
    // paragraph, so its start answers for it.
    for (int start : {0, 10, 31, 32}) {
        EXPECT_TRUE(
            read->GetParagraphDesc(KVRangeSpec(start)).Matches(text.GetParagraphDesc(KVRangeSpec(start))))
            << start;
    }
    // Writing the read text again catches differences that the format comparisons above do not
    // look at.
    EXPECT_EQ(Write(*read), first);
    EXPECT_TRUE(xmltest::PassesXmllint(first));
}

TEST_F(KVXMLRichParagraphsTest, AParagraphReadWithoutTabStopsDoesNotInheritThePreviousOnes) {
    auto text = Read("<Korvel><Content><Paragraph><Text>A</Text></Paragraph></Content></Korvel>");
    text->SetTab(KVStyleRunInfo(144, KVStyleRunInfo::kRightTab, true), KVRangeSpec(0));
    ASSERT_EQ(text->GetTabs(KVRangeSpec(0)).size(), 1u);
    auto document =
        xmltest::Parse("<Korvel><Content><Paragraph><Text>B</Text></Paragraph></Content></Korvel>");
    KVXMLText codec(*document, text.get());
    codec.ReadElement("Content");
    // The second read adds to the text already there: A, a break and B make 3 units, so the new
    // paragraph starts at 2.
    EXPECT_EQ(text->GetTextLength(), 3);
    EXPECT_EQ(text->GetTabs(KVRangeSpec(2)).size(), 0u);
    EXPECT_EQ(text->GetTabs(KVRangeSpec(0)).size(), 1u);
}

// Writing shifts the user data's anchors past the embedded objects on copies: the text's own
// fragments keep their anchors, and reading the file gives them back.
TEST_F(KVXMLRichParagraphsTest, UserDataIsWrittenWithoutTheEmbeddedObjectsAndTheTextKeepsItsOwn) {
    KVRTText text;
    text.SetText(KVString("abcd"), KVRangeSpec(0, 0));
    SizedRef object;
    text.InsertEmbeddedRef(object, KVRangeSpec(1, 1));
    // The object takes units 1 and 2, which moves c from 2 to 4 and d from 3 to 5. The fragment's
    // offsets 4 and 5 therefore mean c and d, and come out as 2 and 3 once the object is not
    // counted; offset 0 lies before it and stays.
    ASSERT_EQ(text.GetTextLength(), 6);
    auto fragment = xmltest::Parse(
        "<root><UserParagraphData Name='tags'><Tag Offset='4'><Span Offset='5'/></Tag>"
        "<Tag Offset='0'/></UserParagraphData></root>");
    fragment->MoveToChild("UserParagraphData");
    // Serialised before the fragment is moved into the collection, since the pointer is empty
    // afterwards.
    const std::string before = xmltest::Serialise(*fragment);
    UserDataAt(text, 0).AppendItem(std::move(fragment));

    const std::string written = Write(text);
    EXPECT_NE(written.find("<Tag Offset=\"2\">"), std::string::npos) << written;
    EXPECT_NE(written.find("<Span Offset=\"3\"/>"), std::string::npos) << written;
    EXPECT_NE(written.find("<Tag Offset=\"0\"/>"), std::string::npos) << written;
    const KVXMLUserDataCollection& kept = UserDataAt(text, 0);
    ASSERT_EQ(kept.GetItems().size(), 1u);
    EXPECT_EQ(xmltest::Serialise(*kept.GetItems()[0]), before);
    EXPECT_EQ(kept.GetItems()[0]->GetNodeName(), "UserParagraphData");
    // Had the first write shifted the stored anchors themselves, this one would shift them a
    // second time and the bytes would differ.
    EXPECT_EQ(Write(text), written);
    EXPECT_TRUE(xmltest::PassesXmllint(written));
}

}  // namespace
