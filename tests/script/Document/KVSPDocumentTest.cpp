// The screenplay document: its native stream written and read back, the checks made before a
// stream replaces anything, the secured form and the notifications it follows.
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "script/Document/KVSPDocument.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVNotAKorvelFileException.h"
#include "Common/Files/KVFile.h"
#include "Common/Files/KVFileSpec.h"
#include "Common/Notify/KVGenericMessage.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintAreaImp.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSessionImp.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Streams/KVFileStream.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Embedded/KVEmbeddedHeaderObject.h"
#include "FolioText/Rich/KVRTText.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/layout/TELineLayout.h"
#include "engine/text/TETextBlock.h"
#include "platform/App/KMPlatform.h"
#include "script/Document/KVSPDocumentHeader.h"
#include "script/Document/KVSplitViewHost.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Elements/KVElementList.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Messages/KVWatermarkChangedMessage.h"
#include "script/Notes/KVScriptNoteEmbeddedRef.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVLockedPageMgr.h"
#include "script/Pages/KVPageRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/FolioText/support/FTHeaderHeights.h"
#include "tests/FolioText/support/FTWrapperFixture.h"
#include "tests/script/Paragraphs/SCRunBytes.h"
#include "tests/script/support/SCDocumentHeaders.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCEmbedRecords.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVStreamBytes.h"
#include "tests/support/KVTestSupport.h"

using namespace ScriptTesting;

namespace {

using kvtest::LetterPrintFactory;

using ScriptTesting::ForeignHeader;
using ScriptTesting::WriteHeaderOnly;

using Rect = KVGenericRect<int>;

const std::vector<SCParagraph> kScenes = {
    {"INT. KITCHEN - NIGHT", KVElementTypes::kSceneHeading},
    {"Rain on the window.", KVElementTypes::kAction},
    {"MAYA", KVElementTypes::kCharacter},
    {"Who left the door open?", KVElementTypes::kDialogue},
};

class SPDocumentTest : public SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        KVPrintFactory::SetInstance(std::make_unique<LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        mAlerts = 0;
        mOldPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest&) {
            ++mAlerts;
            return 0;
        });
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mOldPresenter);
        mDocuments.clear();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    KVSPDocument& MakeDocument() {
        mPlatforms.push_back(std::make_unique<kvtest::FakePlatformDocument>());
        mDocuments.push_back(std::make_shared<KVSPDocument>(mPlatforms.back().get()));
        return *mDocuments.back();
    }
    kvtest::FakePlatformDocument& PlatformOf(int index) { return *mPlatforms.at(index); }

    static void WriteTo(KVSPDocument& document, KVMemObject& block) {
        KVODataStream out(block);
        document.Write(out);
    }
    static void ReadFrom(KVSPDocument& document, KVMemObject& block) {
        block.SetPosition(0);
        KVIDataStream in(block);
        document.Read(in);
    }

    int mAlerts = 0;
    KVDialogUtils::Presenter mOldPresenter;
    std::vector<std::unique_ptr<kvtest::FakePlatformDocument>> mPlatforms;
    std::vector<std::shared_ptr<KVSPDocument>> mDocuments;
};

}  // namespace

TEST(SPDocumentHeader, GoldenBytes) {
    KVSPDocumentHeader header(true);
    EXPECT_EQ(kvtest::ToHex(kvtest::HexBytes("00 00 00 0f 4b 6f 72 76 65 6c 20 53 6f 66 74 77 61 72 65"
                                             "00 00 00 06 4b 6f 72 76 65 6c"
                                             "00 01 00 00 00 01 00 00 01 f4 00 00 01 f4")),
              kvtest::ToHex(kvtest::FieldsOf(header)));
}

TEST(SPDocumentHeader, WritingResetsEverythingButTheTemplateFlag) {
    KVSPDocumentHeader read;
    kvtest::ReadFields(kvtest::FieldsOf(*std::make_unique<ForeignHeader>(2, 900, 700)), read);
    ASSERT_EQ(2, read.GetKind());
    KVSPDocumentHeader again;
    kvtest::ReadFields(kvtest::FieldsOf(read), again);
    EXPECT_EQ("Korvel", again.GetProductLine());
    EXPECT_EQ(1, again.GetKind());
    EXPECT_EQ(500, again.GetFormatVersion());
    EXPECT_EQ(500, again.GetOldestReaderVersion());
    EXPECT_FALSE(again.IsTemplate());
}

TEST_F(SPDocumentTest, NewDocumentHasScriptTitlePageAndElements) {
    KVSPDocument& document = MakeDocument();
    ASSERT_NE(nullptr, document.GetScript());
    ASSERT_NE(nullptr, document.GetTitlePage());
    EXPECT_EQ(document.GetText(), document.GetFolioText());
    EXPECT_FALSE(document.GetScript()->GetElements().GetElements().empty());
}

TEST_F(SPDocumentTest, SavedAndReopenedKeepsTextElementsAndSideData) {
    KVSPDocument& source = MakeDocument();
    FillParagraphs(*source.GetScript(), kScenes);
    source.GetText()->GetTextData().SetSceneIntroSeparator(" / ");
    source.SetTemplate(true);
    KVMemObject block;
    WriteTo(source, block);
    EXPECT_EQ(block.GetLength(), source.GetSavedSize());

    KVSPDocument& copy = MakeDocument();
    ReadFrom(copy, block);
    EXPECT_EQ(ContentOf(*source.GetText()), ContentOf(*copy.GetText()));
    EXPECT_EQ(kScenes, ParagraphsOf(*copy.GetScript()));
    EXPECT_EQ(source.GetScript()->GetElements().GetElements().size(),
              copy.GetScript()->GetElements().GetElements().size());
    EXPECT_EQ(" / ", copy.GetText()->GetTextData().GetSceneIntroSeparator());
    EXPECT_TRUE(copy.IsTemplate());
    EXPECT_FALSE(copy.IsSecured());
    EXPECT_EQ(0, mAlerts);
    EXPECT_TRUE(KVSPDocument::IsNativeScriptStream(*std::make_unique<KVIDataStream>(block)));
}

TEST_F(SPDocumentTest, SecuredDocumentUsesLegacySignatureAndReopensReadOnly) {
    KVSPDocument& source = MakeDocument();
    FillParagraphs(*source.GetScript(), kScenes);
    source.SetSecured(true);
    EXPECT_TRUE(source.GetText()->IsReadOnly());
    EXPECT_TRUE(source.GetTitlePage()->IsReadOnly());
    KVMemObject block;
    WriteTo(source, block);
    {
        block.SetPosition(0);
        KVIDataStream in(block);
        EXPECT_TRUE(in.HasLegacySignature());
    }
    KVSPDocument& copy = MakeDocument();
    ReadFrom(copy, block);
    EXPECT_TRUE(copy.IsSecured());
    EXPECT_TRUE(copy.GetText()->IsReadOnly());
    EXPECT_TRUE(copy.GetTitlePage()->IsReadOnly());
    EXPECT_EQ(1, mAlerts);
    EXPECT_EQ(ContentOf(*source.GetText()), ContentOf(*copy.GetText()));
}

TEST_F(SPDocumentTest, StreamWithoutDataFileHeaderIsNotAKorvelFile) {
    KVSPDocument& document = MakeDocument();
    FillParagraphs(*document.GetScript(), kScenes);
    const std::string before = ContentOf(*document.GetText());
    KVMemObject block;
    {
        KVOStream out(block);
        out << std::string("plain text, not a screenplay");
    }
    EXPECT_THROW(ReadFrom(document, block), KVNotAKorvelFileException);
    EXPECT_EQ(before, ContentOf(*document.GetText()));
}

// Another document kind, or a format whose oldest reader is newer than this build, is refused
// before the document changes.
TEST_F(SPDocumentTest, ForeignOrNewerHeaderIsRefusedAndDocumentKept) {
    struct Case {
        std::int32_t kind, version, oldest;
    };
    for (const Case& c : {Case{2, 500, 500}, Case{1, 600, 501}, Case{1, 499, 499}, Case{0, 0, 0}}) {
        KVSPDocument& document = MakeDocument();
        FillParagraphs(*document.GetScript(), kScenes);
        const KVScript* script = document.GetScript();
        ForeignHeader header(c.kind, c.version, c.oldest);
        KVMemObject block;
        WriteHeaderOnly(header, block);
        EXPECT_THROW(ReadFrom(document, block), KVFileVersionException) << c.kind << " " << c.oldest;
        EXPECT_EQ(script, document.GetScript());
        EXPECT_EQ(kScenes, ParagraphsOf(*document.GetScript()));
        block.SetPosition(0);
        KVIDataStream in(block);
        EXPECT_FALSE(KVSPDocument::IsNativeScriptStream(in));
    }
}

TEST_F(SPDocumentTest, ReadInStreamReachesOnlyItsDocument) {
    KVSPDocument& source = MakeDocument();
    FillParagraphs(*source.GetScript(), kScenes);
    auto block = std::make_shared<KVMemObject>();
    WriteTo(source, *block);
    block->SetPosition(0);
    std::shared_ptr<KVIStream> stream = std::make_shared<KVIDataStream>(*block);

    KVSPDocument& target = MakeDocument();
    KVSPDocument& bystander = MakeDocument();
    target.ObserveText();
    bystander.ObserveText();
    const std::string bystanderText = ContentOf(*bystander.GetText());
    KVGenericMessage message(KVSPDocument::kReadInStream);
    KVNotificationCenter::GetInstance().Dispatch(
        KVNotification(&message, static_cast<const KVDocument*>(&target), std::shared_ptr<void>(stream)));
    EXPECT_EQ(ContentOf(*source.GetText()), ContentOf(*target.GetText()));
    EXPECT_EQ(bystanderText, ContentOf(*bystander.GetText()));
}

TEST_F(SPDocumentTest, WatermarkOfOneDocumentStaysOnItsTitlePage) {
    KVSPDocument& first = MakeDocument();
    KVSPDocument& second = MakeDocument();
    first.ObserveText();
    second.ObserveText();
    KVWatermarkChangedMessage message("DRAFT");
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    centre.Dispatch(KVNotification(&message, first.GetText()->GetSubjectSender()));
    centre.Dispatch(KVNotification(&message, nullptr));
    EXPECT_EQ("DRAFT", first.GetTitlePage()->GetWatermarkText().ToStdString());
    EXPECT_EQ("", second.GetTitlePage()->GetWatermarkText().ToStdString());
}

TEST_F(SPDocumentTest, ChangesOfOneDocumentDoNotMarkAnother) {
    KVSPDocument& first = MakeDocument();
    KVSPDocument& second = MakeDocument();
    first.ObserveText();
    second.ObserveText();
    for (const char* name : {KVSPDocument::kScenePropertiesChanged, KVSPDocument::kBeatBoardWasEdited}) {
        Post(name, first.GetScript()->GetSubjectSender());
        Post(name, nullptr);
    }
    Post("Script Note Data Updated", &first.GetText()->GetScriptNoteMgr());
    Post("Script Note Data Updated", nullptr);
    EXPECT_TRUE(PlatformOf(0).modified);
    EXPECT_FALSE(PlatformOf(1).modified);
}

TEST_F(SPDocumentTest, SetModifiedWithoutPlatformDocumentPostsNothing) {
    auto document = std::make_shared<KVSPDocument>(nullptr);
    SCNotificationRecorder recorder({KVDocument::kMarkedDirtyNotification});
    document->SetModified(true);
    EXPECT_EQ(0, recorder.Count(KVDocument::kMarkedDirtyNotification));
}

// A stream cut short after the header neither crashes nor replaces the document's script.
TEST_F(SPDocumentTest, TruncatedStreamLeavesDocumentAsItWas) {
    KVSPDocument& source = MakeDocument();
    FillParagraphs(*source.GetScript(), kScenes);
    KVMemObject block;
    WriteTo(source, block);
    KVSPDocument& document = MakeDocument();
    const std::string before = ContentOf(*document.GetText());
    for (int length : {block.GetLength() / 2, 60, 40}) {
        KVMemObject cut;
        cut.SetLength(length);
        std::memcpy(cut.GetData(), block.GetData(), static_cast<std::size_t>(length));
        EXPECT_THROW(ReadFrom(document, cut), KVException) << length;
        EXPECT_EQ(before, ContentOf(*document.GetText()));
    }
}

// A stream of format 9 or older holds its dual-dialogue blocks and header fields in their old
// records (a four-byte value, no continued flags): reading it stores them back at the current
// format. A current stream's records are taken as they are.
TEST_F(SPDocumentTest, AStreamOfAnOldFormatHasItsObjectRecordsStoredAtTheCurrentFormat) {
    using namespace ElementShorthands;
    const kvtest::Bytes oldField =
        SCBytes().Int32(18).Int32(kHeaderFieldType).Int32(1).String("Page #").Get();
    const kvtest::Bytes currentField = FolioTesting::BytesOf(KVEmbeddedHeaderObject("Page #", 1).Serialize());
    for (const std::int32_t format : {9, KVIStream::kCurrentVersion}) {
        SCOPED_TRACE(format);
        const bool converted = format <= 9;
        KVSPDocument& source = MakeDocument();
        FillParagraphs(*source.GetScript(),
                       {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}});
        KVSPText& text = *source.GetText();
        ASSERT_EQ(0, text.InsertDualDialogue(KVRangeSpec(0)));
        const TextEngine::MemoryRef record = text.GetEmbeddedRefAt(0).GetEngineObject();
        const KVEmbeddedDualDialogue block(&text, record);
        const kvtest::Bytes currentBlock = DualDialogueRecord(block, 11);
        const kvtest::Bytes oldBlock = DualDialogueRecord(block, 9);
        SetState(record, {9, oldBlock});
        const auto fieldRecord = [](KVMultiPageText& owner) {
            return owner.GetMultiPageData().headerMgr.GetHeaderText().GetEmbeddedRefAt(0).GetEngineObject();
        };
        SetState(fieldRecord(text), {9, oldField});
        SetState(fieldRecord(*source.GetTitlePage()), {9, oldField});
        KVMemObject bytes;
        WriteTo(source, bytes);

        KVSPDocument& copy = MakeDocument();
        bytes.SetPosition(0);
        KVIDataStream in(bytes);
        in.SetVersion(format);
        copy.Read(in);
        EXPECT_EQ(converted ? currentBlock : oldBlock,
                  StateOf(copy.GetText()->GetEmbeddedRefAt(0).GetEngineObject()).bytes);
        EXPECT_EQ(converted ? currentField : oldField, StateOf(fieldRecord(*copy.GetText())).bytes);
        EXPECT_EQ(converted ? currentField : oldField, StateOf(fieldRecord(*copy.GetTitlePage())).bytes);
    }
}

// Before, the notes of a document of format 9 or older stayed references in its text, two
// characters nothing read: they become notes of the paragraph they stood in, and go from the text.
TEST_F(SPDocumentTest, TheNoteReferencesOfAnOldFormatBecomeNotes) {
    using namespace ElementShorthands;
    for (const std::int32_t format : {9, KVIStream::kCurrentVersion}) {
        SCOPED_TRACE(format);
        const bool converted = format <= 9;
        KVSPDocument& source = MakeDocument();
        FillParagraphs(*source.GetScript(), {{"INT. HALL", SH}, {"Rain falls.", A}});
        KVSPText& text = *source.GetText();
        KVScriptNoteEmbeddedRef reference(0, '*', &text);
        reference.GetText()->InsertTextAt(KVString("Louder."), KVRangeSpec(0));
        const TextEngine::MemoryRef record = text.InsertEmbeddedRef(reference, KVRangeSpec(14, 14));
        if (converted) SetState(record, {9, NoteReferenceRecord(reference, 9)});
        const int length = text.GetTextLength();
        KVMemObject bytes;
        WriteTo(source, bytes);

        KVSPDocument& copy = MakeDocument();
        bytes.SetPosition(0);
        KVIDataStream in(bytes);
        in.SetVersion(format);
        copy.Read(in);
        KVScriptNoteMgr& notes = copy.GetText()->GetScriptNoteMgr();
        const std::vector<KVScriptNote*> made = notes.GetNotesInIDOrder();
        if (!converted) {
            EXPECT_TRUE(made.empty());
            EXPECT_EQ(length, copy.GetText()->GetTextLength());
            continue;
        }
        ASSERT_EQ(1u, made.size());
        EXPECT_EQ("Louder.", made.front()->text);
        EXPECT_EQ(10, notes.GetNoteAnchor(made.front()->id));
        EXPECT_EQ(length - 2, copy.GetText()->GetTextLength());
        EXPECT_TRUE(copy.GetText()->GetEmbeddedRefAt(14).IsNull());
        EXPECT_FALSE(copy.CanUndo()) << "the conversion is no step to undo";
    }
}

// The speeches of a dual-dialogue block take the new paragraph formats of their elements too,
// and the block is back where it stood.
TEST_F(SPDocumentTest, ReplacedElementsReachTheSpeechesOfDualDialogueBlocks) {
    using namespace ElementShorthands;
    constexpr int kIndent = 200;
    KVSPDocument& document = MakeDocument();
    FillParagraphs(*document.GetScript(),
                   {{"ANN", C}, {"Hi.", D}, {"BOB", C}, {"Yo.", D}, {"They go.", A}, {"CAL", C}, {"Hm.", D}});
    KVSPText& text = *document.GetText();
    ASSERT_EQ(0, text.InsertDualDialogue(KVRangeSpec(0)));
    KVElementList elements = document.GetScript()->GetElements();
    for (KVElement& element : elements.GetElements())
        if (element.GetTypeID() == D) element.GetParagraphSpec().SetLeftIndent(kIndent);

    document.ReplaceElements(elements);
    EXPECT_EQ((std::vector<SCParagraph>{{"[]", G}, {"They go.", A}, {"CAL", C}, {"Hm.", D}}),
              ParagraphsOf(*document.GetScript()));
    EXPECT_EQ(kIndent, text.GetParagraphDesc(KVRangeSpec(16, 18)).GetLeftIndent())
        << "a Dialogue of the text";
    const KVEmbeddedDualDialogue block(&text, text.GetEmbeddedRefAt(0).GetEngineObject());
    for (KVFolioText* column : {block.GetLeftText().get(), block.GetRightText().get()})
        EXPECT_EQ(kIndent, column->GetParagraphDesc(KVRangeSpec(4, 6)).GetLeftIndent())
            << "a speech of the block";
    EXPECT_FALSE(text.IsDrawingSuspended());
    EXPECT_TRUE(text.GetTextData().GetDualDialogues().empty());
}

// Each character name three times (as written, in capitals, in title case), each location as
// written, in capitals and in lower case; the document's own ignored words first.
TEST_F(SPDocumentTest, SpellingIgnoresTheNamesAndListEntriesOfTheScriptInThreeForms) {
    KVSPDocument& document = MakeDocument();
    KVSPText& text = *document.GetText();
    text.GetMarkedRanges().AddIgnoredWord("Korvel");
    KVSPTextData& lists = text.GetTextData();
    lists.GetSmartTypeCharacters() = {KVCharacter("MAYA"), KVCharacter("dr. jones")};
    lists.GetSmartTypeLocations() = {KVNameObject("Kitchen")};
    lists.GetSmartTypeSceneIntros() = {KVNameObject("INT")};
    lists.GetSmartTypeTimesOfDay() = {KVNameObject("Night")};
    lists.GetSmartTypeExtensions() = {KVNameObject("v.o.")};
    lists.GetSmartTypeTransitions() = {KVNameObject("Cut To:")};
    const std::set<std::string> expected = {"Korvel",    "MAYA",    "Maya",    "dr. jones", "DR. JONES",
                                            "Dr. Jones", "Kitchen", "KITCHEN", "kitchen",   "INT",
                                            "Int",       "Night",   "NIGHT",   "night",     "v.o.",
                                            "V.O.",      "V.o.",    "Cut To:", "CUT TO:",   "cut to:"};
    EXPECT_EQ(expected, document.GetSpellingIgnoreWords(document));
}

// Before, a speaker missing from the file's SmartType list of characters was marked misspelled
// wherever the writer named it.
TEST_F(SPDocumentTest, SpellingIgnoresTheNamesOfTheScriptsCuesWithoutTheirExtensions) {
    KVSPDocument& document = MakeDocument();
    FillParagraphs(*document.GetScript(), {{"INT. HALL - NIGHT", KVElementTypes::kSceneHeading},
                                           {"VORKOSIAN (V.O.)", KVElementTypes::kCharacter},
                                           {"Quillane waits.", KVElementTypes::kDialogue},
                                           {"Quillane", KVElementTypes::kAction}});
    const std::set<std::string> words = document.GetSpellingIgnoreWords(document);
    for (const char* word : {"VORKOSIAN", "Vorkosian"}) EXPECT_TRUE(words.count(word)) << word;
    for (const char* word : {"Quillane", "V.O.", "VORKOSIAN (V.O.)"}) EXPECT_FALSE(words.count(word)) << word;
}

// The cue names are kept with the text between questions: a cue spelled in mixed case keeps its
// own spelling, and a cue renamed after one question is seen by the next.
TEST_F(SPDocumentTest, SpellingCueNamesKeepTheirSpellingAndFollowAnEdit) {
    KVSPDocument& document = MakeDocument();
    FillParagraphs(*document.GetScript(), {{"INT. HALL - NIGHT", KVElementTypes::kSceneHeading},
                                           {"McKellin", KVElementTypes::kCharacter},
                                           {"Hello.", KVElementTypes::kDialogue}});
    EXPECT_TRUE(document.GetSpellingIgnoreWords(document).count("McKellin"));
    KVSPText& text = *document.GetScript()->GetText();
    const int cue = std::string("INT. HALL - NIGHT\n").size();
    text.SetText(KVString("Orvane  "), KVRangeSpec(cue, cue + 8));
    const std::set<std::string> words = document.GetSpellingIgnoreWords(document);
    EXPECT_TRUE(words.count("Orvane"));
    EXPECT_FALSE(words.count("McKellin"));
}

namespace {

// Writes the document into the file the way the platform document does: a plain stream.
void WriteDocumentFile(KVDocument& document, KVFile& file) {
    KVFileStream stream(file, KVFileStream::kWrite);
    KVOStream out(stream);
    document.Write(out);
    stream.Flush();
}

void ReadDocumentFile(KVSPDocument& document, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KVMemObject block;
    block.SetLength(static_cast<int>(bytes.size()));
    std::memcpy(block.GetData(), bytes.data(), bytes.size());
    KVIStream plain(block);
    document.Read(plain);
}

}  // namespace

// A save through the platform's plain file stream reopens; a save that fails half-way leaves the
// file of the last good save.
TEST_F(SPDocumentTest, FailedSaveLeavesTheLastSavedFile) {
    KMPlatform::InstallFileSystem();
    KMPlatform::InstallStreams();
    kvtest::TempDir dir;
    const std::string path = dir.File("Pilot.kvx");
    KVSPDocument& document = MakeDocument();
    FillParagraphs(*document.GetScript(), kScenes);
    PlatformOf(0).writer = [&document](KVFile& file) { WriteDocumentFile(document, file); };
    document.SaveToFile(KVFileSpec(path));

    FillParagraphs(*document.GetScript(), {{"EXT. ROOF - DAY", KVElementTypes::kSceneHeading}});
    PlatformOf(0).writer = [&document](KVFile& file) {
        WriteDocumentFile(document, file);
        throw KVFileException(-34);
    };
    EXPECT_THROW(document.SaveToFile(KVFileSpec(path)), KVFileException);

    KVSPDocument& reopened = MakeDocument();
    ReadDocumentFile(reopened, path);
    EXPECT_EQ(kScenes, ParagraphsOf(*reopened.GetScript()));
}

TEST_F(SPDocumentTest, WritingTwiceGivesTheSameBytes) {
    KVSPDocument& document = MakeDocument();
    FillParagraphs(*document.GetScript(), kScenes);
    KVMemObject first;
    KVMemObject second;
    WriteTo(document, first);
    WriteTo(document, second);
    ASSERT_EQ(first.GetLength(), second.GetLength());
    EXPECT_EQ(0, std::memcmp(first.GetData(), second.GetData(), static_cast<std::size_t>(first.GetLength())));
}

void ShowPagesOfLetterPaper(KVSPText& text) {
    text.SetPaperSize(8.5, 11.0);
    text.SetPageView();
}

// Scenes over several pages and more than one text block, each with a speech long enough to wrap.
std::vector<SCParagraph> ManyScenes() {
    std::vector<SCParagraph> paragraphs;
    for (int scene = 0; scene < 90; ++scene) {
        paragraphs.push_back(
            {"INT. ROOM " + std::to_string(scene) + " - NIGHT", KVElementTypes::kSceneHeading});
        paragraphs.push_back(
            {RepeatedSentence("Rain runs down the window.", 1 + scene % 4), KVElementTypes::kAction});
        paragraphs.push_back({"MAYA", KVElementTypes::kCharacter});
        paragraphs.push_back(
            {RepeatedSentence("Who left the door open?", 1 + scene % 6), KVElementTypes::kDialogue});
    }
    return paragraphs;
}

bool SameBytes(KVMemObject& a, KVMemObject& b) {
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetLength())) == 0;
}

// Failed before: a text that asked for layout was written as it stood and laid out only for the
// scene summary after it, so the next write of the unchanged document wrote other engine bytes.
TEST_F(SPDocumentTest, AnEditedOrFreshlyReadTextWrittenTwiceGivesTheSameBytes) {
    KVSPDocument& document = MakeDocument();
    ShowPagesOfLetterPaper(*document.GetText());
    FillParagraphs(*document.GetScript(), ManyScenes());
    ASSERT_GT(document.GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut), 1);
    KVMemObject saved;
    WriteTo(document, saved);
    document.GetText()->InsertTextAt(KVString("Thunder. "), KVRangeSpec(40));
    KVMemObject first;
    KVMemObject second;
    WriteTo(document, first);
    WriteTo(document, second);
    EXPECT_TRUE(SameBytes(first, second));
    // A text read on its own, without the document's opening, is not laid out yet.
    KVSPDocument& copy = MakeDocument();
    KVMemObject text;
    {
        KVOStream out(text);
        document.GetText()->Write(out);
    }
    text.SetPosition(0);
    KVIStream in(text);
    copy.GetText()->Read(in);
    WriteTo(copy, first);
    WriteTo(copy, second);
    EXPECT_TRUE(SameBytes(first, second));
}

// Failed before: a header edited taller left the script's pages laid out for the shorter one, so
// the first save after the edit wrote other bytes than the next, and fewer pages than a script
// laid out with that header from the start.
TEST_F(SPDocumentTest, AHeaderEditedTallerGivesTheScriptItsPagesBeforeTheNextSave) {
    constexpr int kTallHeader = 200;
    KVSPDocument& edited = MakeDocument();
    ShowPagesOfLetterPaper(*edited.GetText());
    FillParagraphs(*edited.GetScript(), ManyScenes());
    KVMemObject saved;
    WriteTo(edited, saved);
    KVHeaderMgr& headers = edited.GetText()->GetMultiPageData().headerMgr;
    FolioTesting::SetHeaderFooterHeights(headers, kTallHeader, 0);
    KVMemObject first;
    KVMemObject second;
    WriteTo(edited, first);
    WriteTo(edited, second);
    EXPECT_TRUE(SameBytes(first, second));

    KVSPDocument& tall = MakeDocument();
    FolioTesting::SetHeaderFooterHeights(tall.GetText()->GetMultiPageData().headerMgr, kTallHeader, 0);
    ShowPagesOfLetterPaper(*tall.GetText());
    FillParagraphs(*tall.GetScript(), ManyScenes());
    EXPECT_EQ(tall.GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut),
              edited.GetText()->GetPageCount(KVFolioText::PageLayout::kAsLaidOut));
}

// Failed before: the header, footer and title-page texts of an opened document, read but never
// laid out, were written with other block records than the laid-out texts they were written from.
TEST_F(SPDocumentTest, AnOpenedFileWrittenAgainGivesTheBytesItWasReadFrom) {
    KVSPDocument& source = MakeDocument();
    ShowPagesOfLetterPaper(*source.GetText());
    FillParagraphs(*source.GetScript(), ManyScenes());
    source.GetText()->GetTextData().GetLockedPageMgr().LockPages();
    KVMemObject written;
    WriteTo(source, written);
    KVSPDocument& opened = MakeDocument();
    ReadFrom(opened, written);
    KVMemObject again;
    WriteTo(opened, again);
    EXPECT_TRUE(SameBytes(written, again));
    KVSPDocument& reopened = MakeDocument();
    ReadFrom(reopened, again);
    KVMemObject third;
    WriteTo(reopened, third);
    EXPECT_TRUE(SameBytes(again, third));
}

// A new document makes its script and title page when they are first asked for, so a document
// made to be opened never makes them: opened before or after they were made, it writes the same
// bytes and lays out the same pages; a refused stream leaves it writing what a new document writes.
TEST_F(SPDocumentTest, ADocumentOpenedBeforeItsNewScriptWasMadeEqualsOneOpenedAfter) {
    KVSPDocument& filled = MakeDocument();
    FillParagraphs(*filled.GetScript(), kScenes);
    filled.GetText()->GetMultiPageData().headerMgr.GetHeaderText().SetText(KVString("DRAFT "),
                                                                           KVRangeSpec(0, 0));
    KVMemObject filledStream;
    WriteTo(filled, filledStream);
    KVMemObject newStream;
    WriteTo(MakeDocument(), newStream);
    for (KVMemObject* stream : {&newStream, &filledStream}) {
        KVSPDocument& eager = MakeDocument();
        eager.GetScript();
        ReadFrom(eager, *stream);
        KVSPDocument& lazy = MakeDocument();
        ReadFrom(lazy, *stream);
        EXPECT_EQ(lazy.GetPageCount(), eager.GetPageCount());
        EXPECT_EQ(lazy.GetTitlePageText()->GetPageCount(KVFolioText::PageLayout::kLayOut),
                  eager.GetTitlePageText()->GetPageCount(KVFolioText::PageLayout::kLayOut));
        KVMemObject eagerBytes;
        WriteTo(eager, eagerBytes);
        KVMemObject lazyBytes;
        WriteTo(lazy, lazyBytes);
        EXPECT_TRUE(SameBytes(lazyBytes, eagerBytes));
    }
    KVSPDocument& refusing = MakeDocument();
    KVMemObject cut;
    cut.SetLength(filledStream.GetLength() / 2);
    std::memcpy(cut.GetData(), filledStream.GetData(), static_cast<std::size_t>(cut.GetLength()));
    EXPECT_THROW(ReadFrom(refusing, cut), KVException);
    KVMemObject refusedBytes;
    WriteTo(refusing, refusedBytes);
    EXPECT_TRUE(SameBytes(refusedBytes, newStream));
}

// Lines built per engine document, counted through the line hook every new document takes.
std::map<const TextEngine::Document*, int>* sLinesBuilt = nullptr;
std::int64_t CountingBuildLine(TextEngine::Document* doc, TextEngine::LayoutState* state) {
    if (sLinesBuilt) ++(*sLinesBuilt)[doc];
    return TextEngine::BuildLine(doc, state);
}

const TextEngine::Document* EngineDocumentOf(KVFolioText& text) {
    const TextEngine::MemoryLock lock(text.GetEngineRef());
    return lock.As<TextEngine::Document>();
}

// Opening lays the script out once: the script text builds the lines that its text, read on its
// own (which lays nothing out) and laid out once, builds; asking for the pages afterwards builds
// none. Failed before: defining the element styles the text was read with laid its first block
// out, which the opening then laid out again.
TEST_F(SPDocumentTest, OpeningLaysTheScriptOutOnce) {
    KVSPDocument& source = MakeDocument();
    ShowPagesOfLetterPaper(*source.GetText());
    FillParagraphs(*source.GetScript(), ManyScenes());
    ASSERT_GT(source.GetText()->GetTextLength(), TextEngine::kDefaultLargestBlock);
    KVMemObject written;
    WriteTo(source, written);
    KVMemObject textOnly;
    {
        KVOStream out(textOnly);
        source.GetText()->Write(out);
    }
    KVSPDocument& opened = MakeDocument();
    // The new script is made when first asked for: before the lines are counted.
    KVSPText& plainText = *MakeDocument().GetText();
    std::map<const TextEngine::Document*, int> lines;
    sLinesBuilt = &lines;
    const TextEngine::buildLineProcType kept = Globals()->defaultHooks.buildLineProc;
    Globals()->defaultHooks.buildLineProc = CountingBuildLine;
    ReadFrom(opened, written);
    KVSPText& text = *opened.GetText();
    text.GetPageCount(KVFolioText::PageLayout::kLayOut);
    TextEngine::HookTable hooks{};
    TextEngine::GetHooks(plainText.GetEngineRef(), &hooks);
    hooks.buildLineProc = CountingBuildLine;
    TextEngine::SetHooks(plainText.GetEngineRef(), &hooks, TextEngine::TextInvalidation::kKeep);
    textOnly.SetPosition(0);
    KVIStream in(textOnly);
    plainText.Read(in);
    const int onReading = lines[EngineDocumentOf(plainText)];
    plainText.LayoutUpTo(KVPositionSpec(plainText.GetTextLength()));
    Globals()->defaultHooks.buildLineProc = kept;
    sLinesBuilt = nullptr;
    EXPECT_EQ(0, onReading);
    EXPECT_GT(lines[EngineDocumentOf(text)], 0);
    EXPECT_EQ(lines[EngineDocumentOf(plainText)], lines[EngineDocumentOf(text)]);
}

// A new document shows the pages of its paper: a script filled into it is laid out as in a page
// view set on purpose, in a bounded number of lines per paragraph. Failed before: its text kept
// the engine's placeholder view, 100 points wide and a line high, so a dozen scenes built 124,875
// lines on 1,688 pages (page view: 2,516 on 3) and the reference screenplay took minutes.
TEST_F(SPDocumentTest, ANewDocumentLaysAFilledScriptOutOnThePagesOfItsPaper) {
    std::vector<SCParagraph> scenes = ManyScenes();
    scenes.resize(48);
    std::map<const TextEngine::Document*, int> lines;
    const TextEngine::buildLineProcType kept = Globals()->defaultHooks.buildLineProc;
    Globals()->defaultHooks.buildLineProc = CountingBuildLine;
    KVSPDocument& fresh = MakeDocument();
    KVSPDocument& shown = MakeDocument();
    ShowPagesOfLetterPaper(*shown.GetText());
    sLinesBuilt = &lines;
    FillParagraphs(*fresh.GetScript(), scenes);
    FillParagraphs(*shown.GetScript(), scenes);
    sLinesBuilt = nullptr;
    Globals()->defaultHooks.buildLineProc = kept;
    KVSPText& text = *fresh.GetText();
    EXPECT_TRUE(text.IsPageView());
    EXPECT_EQ(Rect(0, 0, 612, 792), text.GetViewRect());
    EXPECT_EQ(shown.GetText()->GetPageCount(KVFolioText::PageLayout::kLayOut),
              text.GetPageCount(KVFolioText::PageLayout::kLayOut));
    EXPECT_EQ(lines[EngineDocumentOf(*shown.GetText())], lines[EngineDocumentOf(text)]);
    EXPECT_LE(lines[EngineDocumentOf(text)], 100 * static_cast<int>(scenes.size()));
}

TEST_F(SPDocumentTest, ReadInStreamOfAForeignStreamIsToldAndKeepsTheDocument) {
    KVSPDocument& document = MakeDocument();
    FillParagraphs(*document.GetScript(), kScenes);
    document.ObserveText();
    ForeignHeader header(2, 500, 500);
    auto block = std::make_shared<KVMemObject>();
    WriteHeaderOnly(header, *block);
    block->SetPosition(0);
    std::shared_ptr<KVIStream> stream = std::make_shared<KVIDataStream>(*block);
    KVGenericMessage message(KVSPDocument::kReadInStream);
    KVNotificationCenter::GetInstance().Dispatch(
        KVNotification(&message, static_cast<const KVDocument*>(&document), std::shared_ptr<void>(stream)));
    EXPECT_EQ(1, mAlerts);
    EXPECT_EQ(kScenes, ParagraphsOf(*document.GetScript()));
}

// The preview hides notes and omitted scenes and shows again only what it hid.
TEST_F(SPDocumentTest, PrintPreviewHidesNotesAndOmittedScenesForItsDuration) {
    struct Case {
        bool notesHidden, omittedHidden;
    };
    for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        KVSPDocument& document = MakeDocument();
        KVScriptNoteMgr& notes = document.GetText()->GetScriptNoteMgr();
        notes.SetHidden(c.notesHidden);
        notes.SetOmittedScenesHidden(c.omittedHidden);
        document.BeginPrintPreview();
        EXPECT_TRUE(notes.IsHidden());
        EXPECT_TRUE(notes.AreOmittedScenesHidden());
        document.EndPrintPreview();
        EXPECT_EQ(c.notesHidden, notes.IsHidden());
        EXPECT_EQ(c.omittedHidden, notes.AreOmittedScenesHidden());
    }
}

// A script replaced during a preview is not touched by the old preview's guards.
TEST_F(SPDocumentTest, ResetScriptEndsThePrintPreview) {
    KVSPDocument& document = MakeDocument();
    document.BeginPrintPreview();
    document.ResetScript();
    EXPECT_FALSE(document.IsInPrintPreview());
    EXPECT_FALSE(document.GetText()->GetScriptNoteMgr().IsHidden());
}

namespace {

// A platform document with a split view, keeping the state it is handed.
class SplitViewPlatformDocument : public kvtest::FakePlatformDocument, public KVSplitViewHost {
public:
    KVSplitViewState GetSplitViewState() override { return state; }
    void ApplySplitViewState(const KVSplitViewState& value) override { state = value; }
    KVSplitViewState state;
};

}  // namespace

// A script panel in speed view opens in normal view when the script has locked pages.
TEST_F(SPDocumentTest, LockedPagesOpenTheScriptPanelInNormalView) {
    using State = KVSplitViewState;
    for (bool locked : {false, true}) {
        SplitViewPlatformDocument sourcePlatform;
        auto source = std::make_shared<KVSPDocument>(&sourcePlatform);
        FillParagraphs(*source->GetScript(), kScenes);
        sourcePlatform.state = State(240, State::kStacked, State::kScriptPanel, State::kIndexCardPanel, 1,
                                     State::kSpeedViewMode, State::kSpeedViewMode);
        if (locked)
            source->GetText()->GetTextData().GetLockedPageMgr().SetPageRuns({KVPageRun(0, 1, 0, "1")});
        KVMemObject block;
        WriteTo(*source, block);

        SplitViewPlatformDocument platform;
        auto copy = std::make_shared<KVSPDocument>(&platform);
        ReadFrom(*copy, block);
        const std::int32_t expected = locked ? State::kNormalViewMode : State::kSpeedViewMode;
        EXPECT_EQ(expected, platform.state.GetMode(1)) << locked;
        EXPECT_EQ(State::kSpeedViewMode, platform.state.GetMode(2));
        EXPECT_EQ(240, platform.state.GetPosition());
        EXPECT_FALSE(platform.state.IsLocked());
        copy.reset();
        source.reset();
    }
}

// A window with no laid-out panel answered an all-zero state, whose writing threw and stopped the
// save; now the document saves the one-panel default.
TEST_F(SPDocumentTest, AWindowWithoutALayoutSavesTheDefaultState) {
    SplitViewPlatformDocument sourcePlatform;
    auto source = std::make_shared<KVSPDocument>(&sourcePlatform);
    ASSERT_FALSE(sourcePlatform.state.IsValid());
    KVMemObject block;
    ASSERT_NO_THROW(WriteTo(*source, block));

    SplitViewPlatformDocument platform;
    auto copy = std::make_shared<KVSPDocument>(&platform);
    ReadFrom(*copy, block);
    EXPECT_EQ(KVSplitViewState::Default(), platform.state);
    copy.reset();
    source.reset();
}

TEST_F(SPDocumentTest, MarkedModifiedWithTheScriptAsSender) {
    KVSPDocument& document = MakeDocument();
    SCNotificationRecorder recorder({KVDocument::kMarkedDirtyNotification});
    document.SetModified(true);
    ASSERT_EQ(1, recorder.Count(KVDocument::kMarkedDirtyNotification));
    EXPECT_EQ(document.GetScript()->GetSubjectSender(), recorder.senders.front());
    EXPECT_TRUE(PlatformOf(0).modified);
}
