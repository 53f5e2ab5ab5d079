// The rich-text document: its native stream written and read back, and the checks that keep a
// screenplay stream and a rich-text stream apart.
#include "script/Document/KVRTDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVNotAKorvelFileException.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVWindowState.h"
#include "FolioText/Rich/KVRTText.h"
#include "script/Document/KVRTDocumentHeader.h"
#include "script/Document/KVSPDocument.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCDocumentHeaders.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

namespace {

// A bit in the font style. Tests mask with it, so other style bits do not affect the result.
constexpr std::int32_t kBold = 1;

using ScriptTesting::ForeignHeader;
using ScriptTesting::WriteHeaderOnly;

// Returns the whole text as stored, which lets a test compare a document's content before and
// after a read.
std::string TextOf(KVRTDocument& document) {
    KVRTText& text = *document.GetText();
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

// Copies the block from its first byte to its full length, wherever its current position is.
kvtest::Bytes BytesOf(const KVMemObject& block) {
    const auto* data = static_cast<const std::uint8_t*>(block.GetData());
    return kvtest::Bytes(data, data + block.GetLength());
}

class RTDocumentTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        // The factory has just changed, so print area data worked out with the previous one must
        // not be used again. TearDown() does the same after the reset.
        KVPrintAreaInfo::Invalidate();
    }
    // Documents go first, while the print factory and the base fixture are still there.
    void TearDown() override {
        mDocuments.clear();
        mScreenplays.clear();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // Documents and platforms are added in pairs, so the first document made belongs to
    // PlatformOf(0), the second to PlatformOf(1). The returned reference survives later calls,
    // because the vector stores pointers and the document itself does not move.
    KVRTDocument& MakeDocument() {
        mPlatforms.push_back(std::make_unique<kvtest::FakePlatformDocument>());
        mDocuments.push_back(std::make_shared<KVRTDocument>(mPlatforms.back().get()));
        return *mDocuments.back();
    }
    // Screenplays have no platform here and do not count towards the index. An index out of range
    // throws.
    kvtest::FakePlatformDocument& PlatformOf(std::size_t index) { return *mPlatforms.at(index); }
    KVSPDocument& MakeScreenplay() {
        mScreenplays.push_back(std::make_shared<KVSPDocument>());
        return *mScreenplays.back();
    }

    // "Plain and bold." with "bold" in bold.
    KVRTDocument& MakeFilledDocument() {
        KVRTDocument& document = MakeDocument();
        KVRTText& text = *document.GetText();
        text.SetText(KVString("Plain and bold."), KVRangeSpec(0, 0));
        // "Plain and " takes offsets 0 to 9, so "bold" is 10 to 14 with the end not included, and
        // the final period stays plain. No undo step is recorded.
        text.ApplyFontDesc(KVFontDesc::MakeStyles(kBold), KVRangeSpec(10, 14),
                           KVFolioText::UndoRecording::kNone);
        return document;
    }

    // The output stream ends with this function, so the block can be read as soon as the call
    // returns.
    static void WriteTo(KVDocument& document, KVMemObject& block) {
        KVODataStream out(block);
        document.Write(out);
    }
    // Rewinds first, so one block can be read several times. Whatever Read() throws passes through
    // to the test.
    static void ReadFrom(KVDocument& document, KVMemObject& block) {
        block.SetPosition(0);
        KVIDataStream in(block);
        document.Read(in);
    }
    // Uses a stream of its own, and ReadFrom() rewinds too, so asking does not disturb a later
    // read.
    static bool IsRichText(KVMemObject& block) {
        block.SetPosition(0);
        KVIDataStream in(block);
        return KVRTDocument::IsRichTextStream(in);
    }
    static bool IsScreenplay(KVMemObject& block) {
        block.SetPosition(0);
        KVIDataStream in(block);
        return KVSPDocument::IsNativeScriptStream(in);
    }
    // A data file holding only the header.
    static KVMemObject Cut(const KVMemObject& block, int length) {
        // Copies the first bytes into a new block. The length must not exceed that of the source,
        // since memcpy does not check it.
        KVMemObject cut;
        cut.SetLength(length);
        std::memcpy(cut.GetData(), block.GetData(), static_cast<std::size_t>(length));
        return cut;
    }

    // Declared before mDocuments because the documents hold plain pointers to these platforms.
    // Members are destroyed in reverse order, so the platforms outlast them.
    std::vector<std::unique_ptr<kvtest::FakePlatformDocument>> mPlatforms;
    std::vector<std::shared_ptr<KVRTDocument>> mDocuments;
    std::vector<std::shared_ptr<KVSPDocument>> mScreenplays;
};

}  // namespace

// Compares with fixed bytes instead of reading the header back: a changed field order or width
// shared by writer and reader would survive a round trip, but not this.
TEST(RTDocumentHeader, GoldenBytes) {
    KVRTDocumentHeader header(true);
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 0f 4b 6f 72 76 65 6c 20 53 6f 66 74 77 61 72 65"
                                             "00 00 00 06 4b 6f 72 76 65 6c"
                                             "00 01 00 00 00 02 00 00 01 f4 00 00 01 f4")),
              kvtest::ToHex(kvtest::FieldsOf(header)));
}

TEST(RTDocumentHeader, OnlyKindTwoOfAReadableFormatIsRichText) {
    // A header is readable when its kind is 2 and 500 lies between oldest and version. Version 700
    // with oldest 500 passes, 600 with oldest 501 asks for too new a reader, and 400 is too old.
    struct Case {
        std::int32_t kind, version, oldest;
        bool readable;
    };
    for (const Case& c : std::vector<Case>{{2, 500, 500, true},
                                           {2, 700, 500, true},
                                           {1, 500, 500, false},
                                           {2, 400, 400, false},
                                           {2, 600, 501, false}}) {
        ForeignHeader written(c.kind, c.version, c.oldest);
        KVRTDocumentHeader read;
        // The header under test takes its values from the written fields, so the check runs on
        // what was read and not on its constructor's defaults.
        kvtest::ReadFields(kvtest::FieldsOf(written), read);
        EXPECT_EQ(c.readable, read.IsReadableRichText()) << c.kind << " " << c.version << " " << c.oldest;
    }
}

TEST_F(RTDocumentTest, TheStreamOpensWithSignatureAThenTheRichTextHeader) {
    KVRTDocument& document = MakeFilledDocument();
    KVMemObject block;
    WriteTo(document, block);
    const kvtest::Bytes bytes = BytesOf(block);
    ASSERT_GT(bytes.size(), 24u);
    // The signature is stored high byte first: 0x01020304 would appear as 01 02 03 04.
    const std::uint32_t signature = KVODataStream::GetFileSignature();
    EXPECT_EQ(kvtest::ToHex(kvtest::Bytes{
                  static_cast<std::uint8_t>(signature >> 24), static_cast<std::uint8_t>(signature >> 16),
                  static_cast<std::uint8_t>(signature >> 8), static_cast<std::uint8_t>(signature)}),
              kvtest::ToHex(kvtest::Bytes(bytes.begin(), bytes.begin() + 4)));
    KVRTDocumentHeader header;
    const kvtest::Bytes record = kvtest::RecordOf(header);
    // The link word and stream id of the first object, then the header's record.
    EXPECT_EQ(kvtest::ToHex(record),
              kvtest::ToHex(
                  kvtest::Bytes(bytes.begin() + 16, bytes.begin() + 16 + static_cast<long>(record.size()))));
    // Writing also updates the document's saved size, which must match the bytes produced.
    EXPECT_EQ(block.GetLength(), document.GetSavedSize());
}

TEST_F(RTDocumentTest, SavedAndReopenedKeepsTextAndFormatting) {
    KVRTDocument& source = MakeFilledDocument();
    KVMemObject block;
    WriteTo(source, block);
    KVRTDocument& copy = MakeDocument();
    ReadFrom(copy, block);
    EXPECT_EQ("Plain and bold.", TextOf(copy));
    // Each probe lies well inside its run: 11 to 12 within the bold word, 1 to 2 within "Plain".
    EXPECT_EQ(kBold, copy.GetText()->GetFontDesc(KVRangeSpec(11, 12)).GetStyle() & kBold);
    EXPECT_EQ(0, copy.GetText()->GetFontDesc(KVRangeSpec(1, 2)).GetStyle() & kBold);
    EXPECT_EQ(KVRTDocument::kDefaultIndent,
              copy.GetText()->GetParagraphDesc(KVRangeSpec(0, 0)).GetLeftIndent());
    EXPECT_FALSE(copy.IsTemplate());
    // Reading sets the saved size too, so a reopened document reports the same size as the one
    // written.
    EXPECT_EQ(block.GetLength(), copy.GetSavedSize());
}

TEST_F(RTDocumentTest, ANewDocumentIsIndentedAnInchFromEitherSideOfTheView) {
    KVRTDocument& document = MakeDocument();
    const KVParagraphDesc format = document.GetText()->GetParagraphDesc(KVRangeSpec(0, 0));
    EXPECT_EQ(72, format.GetLeftIndent());
    EXPECT_EQ(document.GetText()->GetViewRect().width - 72, format.GetRightIndent());
    // The check above holds for any width; this one pins it down. With the letter page set up by
    // the fixture, the view is 612 wide, and 612 - 72 = 540.
    EXPECT_EQ(540, format.GetRightIndent()) << "a letter page";
    // The indents are applied while the document is made, and that must count neither as an undo
    // step nor as a modification.
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(PlatformOf(0).modified);
}

TEST_F(RTDocumentTest, ARichTextStreamAndAScreenplayStreamAreToldApart) {
    KVMemObject richText;
    WriteTo(MakeFilledDocument(), richText);
    KVMemObject screenplay;
    WriteTo(MakeScreenplay(), screenplay);
    // Both checks are run on both streams, so one that accepted everything or refused everything
    // would be noticed.
    EXPECT_TRUE(IsRichText(richText));
    EXPECT_FALSE(IsScreenplay(richText));
    EXPECT_FALSE(IsRichText(screenplay));
    EXPECT_TRUE(IsScreenplay(screenplay));
}

// Both streams open with a data-file header and a header record: only the kind tells them apart.
TEST_F(RTDocumentTest, EachDocumentRefusesTheOthersStreamAndStaysAsItWas) {
    KVMemObject richText;
    WriteTo(MakeFilledDocument(), richText);
    KVSPDocument& screenplay = MakeScreenplay();
    ScriptTesting::FillParagraphs(*screenplay.GetScript(),
                                  {{"INT. HALL - DAY", KVElementTypes::kSceneHeading}});
    KVMemObject screenplayStream;
    WriteTo(screenplay, screenplayStream);

    KVRTDocument& document = MakeDocument();
    // The document gets text of its own, so that being left alone can be told from being emptied.
    document.GetText()->SetText(KVString("Mine."), KVRangeSpec(0, 0));
    // For the text to survive, the header has to be checked before any content is replaced.
    EXPECT_THROW(ReadFrom(document, screenplayStream), KVFileVersionException);
    EXPECT_EQ("Mine.", TextOf(document));

    const std::string before = ScriptTesting::ContentOf(*screenplay.GetText());
    EXPECT_THROW(ReadFrom(screenplay, richText), KVFileVersionException);
    EXPECT_EQ(before, ScriptTesting::ContentOf(*screenplay.GetText()));
}

TEST_F(RTDocumentTest, AHeaderOfANewerOrOlderFormatIsRefused) {
    KVRTDocument& document = MakeDocument();
    document.GetText()->SetText(KVString("Mine."), KVRangeSpec(0, 0));
    for (auto header : {ForeignHeader(2, 600, 501), ForeignHeader(2, 400, 400)}) {
        KVMemObject block;
        // Nothing follows the header in this block. The version exception must therefore come from
        // the header itself, before the missing content is noticed.
        WriteHeaderOnly(header, block);
        EXPECT_FALSE(IsRichText(block));
        EXPECT_THROW(ReadFrom(document, block), KVFileVersionException);
        EXPECT_EQ("Mine.", TextOf(document));
    }
}

TEST_F(RTDocumentTest, AStreamWithoutDataFileHeaderIsNotAKorvelFile) {
    KVRTDocument& document = MakeDocument();
    KVMemObject block;
    block.SetLength(40);
    // Forty bytes of filler without a signature. The exception type differs from the one for an
    // unreadable version.
    std::memset(block.GetData(), 'x', 40);
    EXPECT_FALSE(IsRichText(block));
    EXPECT_THROW(ReadFrom(document, block), KVNotAKorvelFileException);
}

// A stream that ends after its header is damaged, not an empty document.
TEST_F(RTDocumentTest, ATruncatedStreamFailsAndLeavesTheDocumentAsItWas) {
    KVMemObject block;
    WriteTo(MakeFilledDocument(), block);
    KVRTDocument& document = MakeDocument();
    document.GetText()->SetText(KVString("Mine."), KVRangeSpec(0, 0));
    KVRTDocumentHeader header;
    // The header's record starts at byte 16, so this is the first byte after it.
    const int afterHeader = 16 + static_cast<int>(kvtest::RecordOf(header).size());
    // The cuts fall right after the header, six bytes further on, and halfway through the stream.
    // The same document is used for all three, so each failure must leave it fit for the next
    // read.
    for (int length : {afterHeader, afterHeader + 6, block.GetLength() / 2}) {
        KVMemObject cut = Cut(block, length);
        EXPECT_THROW(ReadFrom(document, cut), KVException) << length;
        EXPECT_EQ("Mine.", TextOf(document)) << length;
    }
}

TEST_F(RTDocumentTest, TheLegacySignatureIsReadLikeTheCurrentOne) {
    KVMemObject block;
    WriteTo(MakeFilledDocument(), block);
    const std::uint32_t legacy = KVODataStream::GetLegacySignature();
    auto* bytes = static_cast<std::uint8_t*>(block.GetData());
    // Overwrites only the signature, in place and high byte first, with shifts of 24, 16, 8 and 0.
    // The rest of the stream stays as written.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(legacy >> (24 - 8 * i));
    EXPECT_TRUE(IsRichText(block));
    KVRTDocument& copy = MakeDocument();
    ReadFrom(copy, block);
    EXPECT_EQ("Plain and bold.", TextOf(copy));
    KVMemObject again;
    // A document read from a legacy stream is written with the current signature, so the old one
    // is not carried over.
    WriteTo(copy, again);
    again.SetPosition(0);
    KVIDataStream in(again);
    EXPECT_FALSE(in.HasLegacySignature());
}

TEST_F(RTDocumentTest, ATemplateLeavesTheWindowAlone) {
    KVRTDocument& source = MakeFilledDocument();
    PlatformOf(0).state = KVWindowState(KVWindowState::kNormal, {10, 20, 300, 200}, true);
    KVMemObject plain;
    WriteTo(source, plain);
    // The window state is the same for both streams; only the template flag changes between them.
    source.SetTemplate(true);
    KVMemObject templateStream;
    WriteTo(source, templateStream);

    KVRTDocument& copy = MakeDocument();
    // The template is read first, while the second window still has no state. After the plain
    // stream the check for no state could not hold.
    ReadFrom(copy, templateStream);
    EXPECT_TRUE(copy.IsTemplate());
    EXPECT_FALSE(PlatformOf(1).state.HasState());
    // Reading the plain stream into the same document clears the template flag and applies the
    // window state.
    ReadFrom(copy, plain);
    EXPECT_FALSE(copy.IsTemplate());
    EXPECT_EQ(KVWindowState(KVWindowState::kNormal, {10, 20, 300, 200}, true), PlatformOf(1).state);
}

TEST_F(RTDocumentTest, SecuringTheDocumentMakesItsTextReadOnly) {
    KVRTDocument& document = MakeDocument();
    document.SetSecured(true);
    EXPECT_TRUE(document.GetText()->IsSecured());
    document.SetSecured(false);
    EXPECT_FALSE(document.GetText()->IsSecured());
}

TEST_F(RTDocumentTest, OnlyItsOwnTextMarksTheDocumentModified) {
    KVRTDocument& first = MakeDocument();
    KVRTDocument& second = MakeDocument();
    PlatformOf(0).modified = false;
    PlatformOf(1).modified = false;
    // The message does not say which document is meant. Only its sender does, so the second
    // document must ignore it.
    Post(KVFolioText::kTextChanged, first.GetText()->GetSubjectSender());
    EXPECT_TRUE(PlatformOf(0).modified);
    EXPECT_FALSE(PlatformOf(1).modified);
    Post(KVRTDocument::kDocModified, second.GetText()->GetSubjectSender());
    EXPECT_TRUE(PlatformOf(1).modified);
}

TEST_F(RTDocumentTest, AnAdoptedTextIsKeptAndGetsTheDocumentAsUndoManager) {
    auto text = std::make_shared<KVRTText>();
    text->SetText(KVString("Shared."), KVRangeSpec(0, 0));
    // The document works without a platform, and it takes over the given text instead of making
    // one.
    KVRTDocument document(nullptr, text);
    EXPECT_EQ(text.get(), document.GetText());
    EXPECT_EQ(text, document.GetSharedRTText());
    EXPECT_EQ(static_cast<KVTextInterface*>(text.get()), document.GetTextInterface());
    // The cast yields the address of the KVUndoMgr base, which need not equal the document's own.
    // The qualified call picks KVFolioText's GetUndoMgr() rather than one from another class of
    // the text.
    EXPECT_EQ(static_cast<KVUndoMgr*>(&document), text->KVFolioText::GetUndoMgr());
    EXPECT_EQ("Shared.", TextOf(document));
    // A missing platform was accepted above, so it is the missing text that makes the constructor
    // throw.
    EXPECT_THROW(KVRTDocument(nullptr, nullptr), KVException);
}
