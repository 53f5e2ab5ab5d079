// Saving is byte-stable from the first save on: a document or record made in the program, written,
// read back and written again gives the bytes it was read from.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/Streams/KVIDataStream.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "FolioText/Paged/KVMultiPageData.h"
#include "FolioText/Rich/KVRTText.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "script/Commands/KVAutoContinuedsProcessor.h"
#include "script/Document/KVRTDocument.h"
#include "script/Document/KVSPDocument.h"
#include "script/Embedded/KVEmbeddedDualDialogue.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Scrap/KVSPScrapText.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCReferenceScript.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVLetterPrintFactory.h"

namespace {

using namespace ScriptTesting::ElementShorthands;

// Empty when the blocks hold the same bytes; else where they first differ.
std::string Difference(const KVMemObject& a, const KVMemObject& b) {
    const auto* first = static_cast<const std::uint8_t*>(a.GetData());
    const auto* second = static_cast<const std::uint8_t*>(b.GetData());
    const int common = std::min(a.GetLength(), b.GetLength());
    // Only the shared length is compared, so a shorter block is not read past its end. If one
    // block is the beginning of the other, the mismatch stops at the shared length and the lengths
    // decide: 10 bytes against the same 10 plus 2 more gives "10 and 12 bytes, first differing at
    // 10".
    const int at = static_cast<int>(std::mismatch(first, first + common, second).first - first);
    if (at == common && a.GetLength() == b.GetLength()) return {};
    return std::to_string(a.GetLength()) + " and " + std::to_string(b.GetLength()) +
           " bytes, first differing at " + std::to_string(at);
}

// Owns the documents a test makes together with the platform documents they point to, and replaces
// the printing and alert services of the process while the test runs.
class KVDocumentRoundTripTest : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override {
        SCScriptFixture::SetUp();
        // The factory is replaced before the print area is invalidated, so that whatever is worked
        // out next comes from the test's letter paper and not from an earlier printer.
        KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
        KVPrintAreaInfo::Invalidate();
        // Alerts are answered with 0 at once, so a test does not wait for a user. The former
        // presenter is kept for TearDown.
        mOldPresenter = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
    }
    void TearDown() override {
        KVDialogUtils::SetPresenter(mOldPresenter);
        // The documents are dropped while the test's print factory and the base fixture are still
        // in place. Their platform documents stay until the fixture itself is destroyed.
        mScreenplays.clear();
        mRichTexts.clear();
        KVPrintFactory::Reset();
        KVPrintAreaInfo::Invalidate();
        SCScriptFixture::TearDown();
    }

    // The reference stays good when further documents are made: the vectors may move their
    // pointers as they grow, but not the objects behind them. The tests rely on this when they
    // make a second document while still using the first.
    KVSPDocument& MakeScreenplay() {
        mPlatforms.push_back(std::make_unique<kvtest::FakePlatformDocument>());
        mScreenplays.push_back(std::make_shared<KVSPDocument>(mPlatforms.back().get()));
        return *mScreenplays.back();
    }
    KVRTDocument& MakeRichText() {
        mPlatforms.push_back(std::make_unique<kvtest::FakePlatformDocument>());
        mRichTexts.push_back(std::make_shared<KVRTDocument>(mPlatforms.back().get()));
        return *mRichTexts.back();
    }

    // The document written, read into a new one and that one written: where the two differ.
    template <class Document>
    static std::string WriteReadWrite(Document& made, Document& opened) {
        // The made document fills the first block, the opened one is read from it and then fills
        // the second. The opened document should come in new, so that what it writes beyond its
        // defaults can come only from the first block.
        KVMemObject first;
        KVMemObject second;
        {
            // Each stream has a scope of its own and is gone before the next one is opened or the
            // blocks are compared.
            KVODataStream out(first);
            made.Write(out);
        }
        // Reading has to start at the first byte, not where writing stopped.
        first.SetPosition(0);
        {
            KVIDataStream in(first);
            opened.Read(in);
        }
        {
            KVODataStream out(second);
            opened.Write(out);
        }
        return Difference(first, second);
    }

    // Appends no header or marker of its own, so two blocks filled by it can be compared directly.
    // Callers pass a new block for each save.
    static void Save(KVSPDocument& document, KVMemObject& block) {
        KVODataStream out(block);
        document.Write(out);
    }

    KVDialogUtils::Presenter mOldPresenter;
    // Declared before the documents, so it is destroyed after them: each document was given a bare
    // pointer to its platform document.
    std::vector<std::unique_ptr<kvtest::FakePlatformDocument>> mPlatforms;
    std::vector<std::shared_ptr<KVSPDocument>> mScreenplays;
    std::vector<std::shared_ptr<KVRTDocument>> mRichTexts;
};

void ShowPagesOfLetterPaper(KVSPText& text) {
    text.SetPaperSize(8.5, 11.0);
    text.SetPageView();
}

// Every MORE/CONTINUED mark on, as a shooting script is printed.
void ShowPagesWithAllMarks(KVSPText& text) {
    // The marks are added to a copy of the standard settings, which is then handed over whole;
    // settings not named here keep their standard values.
    ShowPagesOfLetterPaper(text);
    KVMoreContinued settings = KVMoreContinued::StandardSettings();
    settings.SetSceneBottomOfPage(true);
    settings.SetSceneTopOfNext(true);
    settings.SetContinuedNumber(true);
    text.SetMoreContinued(settings);
}

}  // namespace

// Failed before: the automatic continued marks of a script's cues, kept in paragraph runs, were
// written as the idle pass had left them, while opening brings them all up to date, so the
// reference screenplay's first save lost its cues' runs (8,260 bytes) on the round trip.
TEST_F(KVDocumentRoundTripTest, AScreenplayMadeInTheProgramWritesTheBytesItIsReadFrom) {
    // Each case changes only the document that is written first. The one it is read into is left
    // as constructed, so anything the stream fails to carry shows up as a difference.
    const struct {
        const char* name;
        std::function<void(KVSPDocument&)> make;
    } cases[] = {
        {"a new script", [](KVSPDocument&) {}},
        {"the reference screenplay in page view with every mark",
         [](KVSPDocument& document) {
             // Page view and marks are set before the text goes in, so the paragraphs are filled
             // into a text that already shows pages.
             ShowPagesWithAllMarks(*document.GetText());
             ScriptTesting::FillParagraphs(*document.GetScript(),
                                           ScriptTesting::ReferenceScriptParagraphs(124));
         }},
        {"a dual-dialogue block",
         [](KVSPDocument& document) {
             ScriptTesting::FillParagraphs(*document.GetScript(), {{"INT. HOUSE", SH},
                                                                   {"ANN", C},
                                                                   {"Hi there, how are you doing today?", D},
                                                                   {"BOB", C},
                                                                   {"Yo.", D},
                                                                   {"Rain.", A}});
             // "INT. HOUSE" takes 10 characters and its paragraph end one, so 11 is the start of
             // Ann's cue. The block is made from the speeches there and is expected at that same
             // position.
             KVEmbeddedDualDialogue block(document.GetText());
             // A failing ASSERT leaves just this lambda; the loop still goes on to compare the
             // bytes.
             ASSERT_EQ(11, block.CreateFromText(KVRangeSpec(11)));
         }},
        {"a title page and a footer",
         [](KVSPDocument& document) {
             ShowPagesOfLetterPaper(*document.GetText());
             ScriptTesting::FillParagraphs(*document.GetScript(),
                                           ScriptTesting::ReferenceScriptParagraphs(124));
             // The range 0 to 0 replaces nothing, so the words are inserted at the start. The \r
             // ends the first paragraph, which gives the title page two.
             document.GetTitlePage()->SetText(KVString("TITLE\rby A. Writer"), KVRangeSpec(0, 0));
             document.GetText()->GetMultiPageData().headerMgr.GetFooterText().SetText(KVString("Draft "),
                                                                                      KVRangeSpec(0, 0));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KVSPDocument& made = MakeScreenplay();
        c.make(made);
        EXPECT_EQ("", WriteReadWrite(made, MakeScreenplay()));
    }
}

// Failed before: a format change marks the engine document until it is next drawn, and that mark
// was written; a new rich-text document (its default paragraph format given after it was set up
// for display) wrote it, and the document read back, set up for display again, did not.
TEST_F(KVDocumentRoundTripTest, ARichTextDocumentMadeInTheProgramWritesTheBytesItIsReadFrom) {
    const struct {
        const char* name;
        std::function<void(KVRTDocument&)> make;
    } cases[] = {
        {"a new document", [](KVRTDocument&) {}},
        {"pages of text with a bold word",
         [](KVRTDocument& document) {
             std::string words;
             // Each sentence with its closing space has 42 characters, so 300 of them make 12,600,
             // enough to run over several pages.
             for (int i = 0; i < 300; ++i) words += "Plain and bold words go on over the page. ";
             KVRTText& text = *document.GetText();
             text.SetText(KVString(words + "\rThe end."), KVRangeSpec(0, 0));
             // Characters 10 to 14 are the word "bold" in the first sentence: "Plain and " takes
             // the ten before it. One styled word splits the text into runs with different fonts.
             text.ApplyFontDesc(KVFontDesc::MakeStyles(1), KVRangeSpec(10, 14),
                                KVFolioText::UndoRecording::kNone);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KVRTDocument& made = MakeRichText();
        c.make(made);
        EXPECT_EQ("", WriteReadWrite(made, MakeRichText()));
    }
}

// The records a document holds, each written on its own, read into a new object and written again.
TEST_F(KVDocumentRoundTripTest, EachRecordMadeInTheProgramWritesTheBytesItIsReadFrom) {
    KVSPDocument& document = MakeScreenplay();
    ScriptTesting::FillParagraphs(*document.GetScript(), {{"INT. HOUSE", SH},
                                                          {"Rain on the window.", A},
                                                          {"ANN", C},
                                                          {"Hi there, how are you doing today?", D},
                                                          {"BOB", C},
                                                          {"Yo.", D},
                                                          {"EXT. ROAD", SH},
                                                          {"Sun.", A}});
    KVSPText& text = *document.GetText();
    // The scrap is taken while the speeches are still ordinary paragraphs, before the block below
    // is made from them. Ann's speech starts at 35, so a range ending at 60 cuts it after 25
    // characters and the scrap ends inside a paragraph.
    const std::unique_ptr<KVFolioScrapText> scrap = text.CopyToNewScrap(KVRangeSpec(0, 60));
    KVEmbeddedDualDialogue made(&text);
    ASSERT_EQ(31, made.CreateFromText(KVRangeSpec(31)));
    // The table uses this second object, built on the engine object that the text now holds at 31,
    // so the record written is the one embedded in the script.
    KVEmbeddedDualDialogue block(&text, text.GetEmbeddedRefAt(31).GetEngineObject());
    KVHeaderMgr newHeaders;
    KVMultiPageData newPages;

    // The objects to write are held by reference, so they must outlive the table. The fresh
    // function gives a new object of the same type to read into, one for each case.
    struct Case {
        const char* name;
        KVStreamObject& made;
        std::function<std::unique_ptr<KVStreamObject>()> fresh;
    };
    const Case cases[] = {
        {"a new header manager", newHeaders, [] { return std::make_unique<KVHeaderMgr>(); }},
        {"the script's header manager", text.GetMultiPageData().headerMgr,
         [] { return std::make_unique<KVHeaderMgr>(); }},
        {"new page data", newPages, [] { return std::make_unique<KVMultiPageData>(); }},
        {"the script's page data", text.GetMultiPageData(),
         [] { return std::make_unique<KVMultiPageData>(); }},
        {"a screenplay scrap", *scrap, [] { return std::make_unique<KVSPScrapText>(); }},
        {"a dual-dialogue block", block, [&text] { return std::make_unique<KVEmbeddedDualDialogue>(&text); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KVMemObject first;
        KVMemObject second;
        {
            // Records go through the object streams here, not through the data streams used for
            // whole documents.
            KVOStream out(first);
            out.WriteObject(c.made);
        }
        const std::unique_ptr<KVStreamObject> read = c.fresh();
        // The block is rewound because reading would otherwise go on from the end of what was just
        // written.
        first.SetPosition(0);
        {
            KVIStream in(first);
            in.ReadObject(*read);
        }
        {
            KVOStream out(second);
            out.WriteObject(*read);
        }
        EXPECT_EQ("", Difference(first, second));
    }
}

// A save works the cue marks out again only when something they depend on changed since the last
// whole-script run; what it writes is what it writes after a fresh run.
TEST_F(KVDocumentRoundTripTest, ASaveWorksTheCueMarksOutAgainOnlyAfterAChange) {
    const struct {
        const char* name;
        std::function<void(KVSPDocument&)> change;
    } cases[] = {
        {"a cue renamed after the one before it",
         [](KVSPDocument& document) { document.GetText()->SetText(KVString("ANN"), KVRangeSpec(19, 22)); }},
        {"the cue between made action",
         [](KVSPDocument& document) {
             // With Bob's paragraph no longer a cue, the cues before and after it are both ANN,
             // though no character of the text has changed.
             document.GetScript()->ApplyElementOfType(KVElementTypes::kAction, KVRangeSpec(19),
                                                      KVScript::ElementFixups::kApply,
                                                      KVScript::Restyle::kYes);
         }},
        {"automatic continueds turned off",
         [](KVSPDocument& document) {
             // The settings are read from the script but set through the text; the test needs that
             // change to reach the script's processor as well.
             KVMoreContinued settings = document.GetScript()->GetMoreContinued();
             settings.SetAutomaticCharacterContinueds(false);
             document.GetText()->SetMoreContinued(settings);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KVSPDocument& document = MakeScreenplay();
        // The last two cues are both ANN, so the script has a repeated speaker before any change
        // is made.
        ScriptTesting::FillParagraphs(*document.GetScript(), {{"INT. HOUSE", SH},
                                                              {"ANN", C},
                                                              {"Hi.", D},
                                                              {"BOB", C},
                                                              {"Yo.", D},
                                                              {"ANN", C},
                                                              {"Again.", D},
                                                              {"ANN", C},
                                                              {"And again.", D}});
        KVAutoContinuedsProcessor& continueds = *document.GetScript()->GetAutoContinuedsProcessor();
        KVMemObject first;
        KVMemObject unchanged;
        Save(document, first);
        // Taken after the first save, which may itself have needed a run. The second save, with
        // nothing changed between, must leave the count as it is.
        const int runs = continueds.GetWholeRunCount();
        Save(document, unchanged);
        EXPECT_EQ(runs, continueds.GetWholeRunCount());
        EXPECT_EQ("", Difference(first, unchanged));

        c.change(document);
        KVMemObject changed;
        KVMemObject fresh;
        Save(document, changed);
        // Asks for at least one more run, not for exactly one.
        EXPECT_LT(runs, continueds.GetWholeRunCount());
        // Forgetting the last run forces the next save to work the marks out anew, which gives the
        // bytes to compare with. The order matters: had this save come first, the one after the
        // change would profit from its run and stale marks would go unnoticed.
        continueds.ForgetWholeRun();
        Save(document, fresh);
        EXPECT_EQ("", Difference(fresh, changed));
    }
}
