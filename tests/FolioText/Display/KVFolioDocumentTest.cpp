// The text document's common part: its commands, how its text's events and notifications mark it
// modified, the page queries of print preview, and its binary stream form in memory and files.

#include "Common/Spelling/KVSpellCheckDocData.h"
#include "FolioText/Display/KVFolioDocument.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Document/KVDocumentSaveAsDialog.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVODataStream.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Display/KVFolioPrinterImp.h"
#include "FolioText/Display/KVTextEventPosting.h"
#include "FolioText/Display/KVWatermarkDialog.h"
#include "FolioText/Display/StShowPagesInSpeedView.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/Common/fakes/KVFakeGraphics.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

// A document over one paged text that it shares; the page count can be fixed.
class TextDocument : public KVFolioDocument {
public:
    explicit TextDocument(KVPlatformDocument* platform)
        : KVFolioDocument(platform), mText(std::make_shared<KVMultiPageText>(this)) {
        // Called here and not in the base constructor, because GetFolioText is virtual and mText
        // exists only from this point on.
        ObserveText();
    }
    // As the document kinds do: a text that outlives its document no longer reaches it.
    ~TextDocument() override {
        // Done while mText is still alive: once this destructor ends, the member is released and
        // the base class can no longer reach the override of GetFolioText.
        StopListening();
        // A test may still hold the shared text, which must not keep a pointer to an undo manager
        // that goes away with the document.
        mText->SetUndoMgr(nullptr);
    }

    KVFolioText* GetFolioText() const override { return mText.get(); }
    // With pageCount unset, the real count of the base class is used, so only the tests that set
    // it bypass pagination.
    int GetPageCount() override { return pageCount ? *pageCount : KVFolioDocument::GetPageCount(); }

    std::shared_ptr<KVMultiPageText> mText;
    std::optional<int> pageCount;
};

using SavingPlatform = kvtest::SavingPlatformDocument;

// A menu item that records just whether it was enabled or disabled. An empty `enabled` means that
// no one answered for the item.
class Item : public KVCommandUIObjectImp {
public:
    explicit Item(std::int32_t tag) : tag(tag) {}
    void SetTitle(const std::string&) override {}
    std::string GetTitle() const override { return {}; }
    void SetEnabled(bool value) override { enabled = value; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return tag; }

    std::int32_t tag;
    std::optional<bool> enabled;
};

// Records the requests of the save panels it stands in for.
class FakeSaveAsDialog : public KVDocumentSaveAsDialog {
public:
    FakeSaveAsDialog(std::vector<Request>& requests, Request request)
        : mRequests(requests), mRequest(request) {}
    // Answers false, as a panel that was not confirmed would, so no saving follows from the
    // request.
    bool RunModal(bool) override {
        mRequests.push_back(mRequest);
        return false;
    }

private:
    std::vector<Request>& mRequests;
    Request mRequest;
};

// Reads the whole text with its case and embedded marks as stored, so that a comparison sees what
// the text really holds.
std::string AllText(KVFolioText& text) {
    return text
        .GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                 KVFolioText::EmbeddedMarks::kKeep)
        .ToStdString();
}

class KVFolioDocumentTest : public FolioTesting::FTTextFixture {
protected:
    void TearDown() override {
        // The document and its text go before the base fixture is torn down.
        mDocument.reset();
        // The maker is shared by the process, and the one set by the Save As test captures a local
        // vector by reference, so it must not outlast that test.
        KVDocumentSaveAsDialog::SetMaker(nullptr);
        FTTextFixture::TearDown();
    }

    TextDocument& MakeDocument() {
        // A second call replaces the document of the first: the new one is built, then the old one
        // is released. They share mPlatform, so a test that loops has to clear its modified flag
        // each time round.
        mDocument = std::make_shared<TextDocument>(&mPlatform);
        return *mDocument;
    }
    // Sends an item with this id through the document's UpdateCommandUI. The result is true or
    // false if the document set the state, and nullopt if it left the item alone.
    std::optional<bool> EnabledState(int commandID) {
        auto imp = std::make_shared<Item>(commandID);
        KVCommandUIObject item(imp);
        mDocument->UpdateCommandUI(item);
        return imp->enabled;
    }

    // Declared before mDocument because the document holds a raw pointer to it, and members are
    // destroyed in reverse order.
    SavingPlatform mPlatform;
    std::shared_ptr<TextDocument> mDocument;
};

// ---- Commands ----------------------------------------------------------------------------------

TEST_F(KVFolioDocumentTest, SaveCommandSavesThroughThePlatformDocument) {
    TextDocument& document = MakeDocument();
    EXPECT_TRUE(document.ExecuteCommand(KVDocument::kSaveCommand));
    EXPECT_EQ(1, mPlatform.saves);
}

TEST_F(KVFolioDocumentTest, SaveCommandOfADocumentNotShownSavesNothingAndSaysSo) {
    // A null platform document stands for a document that is not shown. The command then has
    // nothing to save through and reports false.
    TextDocument document(nullptr);
    EXPECT_FALSE(document.ExecuteCommand(KVDocument::kSaveCommand));
}

TEST_F(KVFolioDocumentTest, SaveAsCommandRunsTheSaveAsFlowForThisDocument) {
    std::vector<KVDocumentSaveAsDialog::Request> requests;
    KVDocumentSaveAsDialog::SetMaker([&requests](const KVDocumentSaveAsDialog::Request& request) {
        return std::make_unique<FakeSaveAsDialog>(requests, request);
    });
    TextDocument& document = MakeDocument();
    // The command counts as carried out once the panel has run, although the fake panel returns
    // false.
    EXPECT_TRUE(document.ExecuteCommand(KVDocument::kSaveAsCommand));
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(&document, requests[0].document);
    // Save As goes to the panel and does not fall back to a plain save.
    EXPECT_EQ(0, mPlatform.saves);
}

// Records the dialogs it makes, each shown once.
class RecordingWatermarkFactory : public KVWatermarkDialogFactory {
public:
    explicit RecordingWatermarkFactory(std::vector<KVFolioDocument*>& shown) : mShown(shown) {}
    std::unique_ptr<KVWatermarkDialog> NewDialog(KVFolioDocument* document) override {
        class Dialog : public KVWatermarkDialog {
        public:
            Dialog(KVFolioDocument* document, std::vector<KVFolioDocument*>& shown)
                : KVWatermarkDialog(document), mShown(shown) {}
            // Showing the dialog just notes its document, so the test needs no real window.
            void DoModal() override { mShown.push_back(GetDocument()); }

        private:
            std::vector<KVFolioDocument*>& mShown;
        };
        return std::make_unique<Dialog>(document, mShown);
    }

private:
    std::vector<KVFolioDocument*>& mShown;
};

TEST_F(KVFolioDocumentTest, WatermarkCommandShowsTheFactorysDialogAndIsEnabledWhileNotSecured) {
    std::vector<KVFolioDocument*> shown;
    // The factory is shared by the process and the recording one refers to the local `shown`. The
    // one it replaces is kept so that it can be put back at the end.
    auto previous =
        KVWatermarkDialogFactory::ExchangeInstance(std::make_unique<RecordingWatermarkFactory>(shown));
    TextDocument& document = MakeDocument();
    EXPECT_FALSE(document.CreateCommand(KVFolioDocument::kWatermarkCommand).IsEmpty());
    EXPECT_EQ(std::optional<bool>(true), EnabledState(KVFolioDocument::kWatermarkCommand));
    EXPECT_TRUE(document.ExecuteCommand(KVFolioDocument::kWatermarkCommand));
    // One entry shows that neither creating the command nor asking for its enabled state opened a
    // dialog.
    EXPECT_EQ(shown, std::vector<KVFolioDocument*>{&document});
    // Securing the document changes the answer of the same command from enabled to disabled.
    document.SetSecured(true);
    EXPECT_EQ(std::optional<bool>(false), EnabledState(KVFolioDocument::kWatermarkCommand));
    KVWatermarkDialogFactory::SetInstance(std::move(previous));
}

TEST_F(KVFolioDocumentTest, WatermarkOkStoresTheTextOnceAndMarksTheDocumentModifiedEvenWhenUnchanged) {
    TextDocument& document = MakeDocument();
    document.mText->SetWatermarkText(KVString("DRAFT"));
    // Cleared after the text was set up, so that what is seen below can come only from the dialog.
    mPlatform.modified = false;
    KVWatermarkDialog dialog(&document);
    EXPECT_EQ(dialog.GetWatermark(), "DRAFT");
    dialog.SetWatermark("DRAFT");
    EXPECT_TRUE(mPlatform.modified);
    // The dialog lets go of its document once it has stored the text, and this is why the second
    // call has nothing to write to.
    EXPECT_EQ(dialog.GetDocument(), nullptr);
    // A second call stores nothing.
    dialog.SetWatermark("COPY");
    EXPECT_EQ(document.mText->GetWatermarkText().ToStdString(), "DRAFT");
}

TEST_F(KVFolioDocumentTest, WatermarkKeepsNonAsciiTextAsTyped) {
    TextDocument& document = MakeDocument();
    // The text holds U+00FC, two bytes in UTF-8, and U+1F3AC, four bytes in UTF-8 and a surrogate
    // pair in UTF-16, so a loss in either conversion would show.
    const std::string text = "Entwurf \xC3\xBC \xF0\x9F\x8E\xAC";
    // Two dialogs are used, so the second has to read the text back from the document and not from
    // a field of the first.
    KVWatermarkDialog(&document).SetWatermark(text);
    EXPECT_EQ(KVWatermarkDialog(&document).GetWatermark(), text);
}

// Before: the cut at 57 UTF-16 units could keep half of a surrogate pair.
TEST(KVWatermarkDialogTest, TheFieldIsCutAt57UnitsNeverInsideACharacter) {
    const std::u16string sixty(60, u'x');
    EXPECT_EQ(KVWatermarkDialog::Limit(sixty), std::u16string(57, u'x'));
    // With 56 units before it, the pair fills units 57 and 58. A cut at 57 would keep its first
    // half, so the whole character is dropped and 56 units remain.
    std::u16string split(56, u'x');
    split += u"\U0001F3AC";  // units 57 and 58
    split += u"yy";
    EXPECT_EQ(KVWatermarkDialog::Limit(split), std::u16string(56, u'x'));
    // Here the pair fills units 56 and 57 and just fits, so it is kept and the result has the full
    // 57 units.
    std::u16string whole(55, u'x');
    whole += u"\U0001F3AC";
    whole += u"yyy";
    EXPECT_EQ(KVWatermarkDialog::Limit(whole), std::u16string(55, u'x') + u"\U0001F3AC");
    EXPECT_EQ(KVWatermarkDialog::Limit(u"short"), u"short");
}

TEST_F(KVFolioDocumentTest, OtherIdsGiveTheEmptyCommand) {
    TextDocument& document = MakeDocument();
    for (int id : {0, 7, 12, 1312, 1314}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(document.CreateCommand(id).IsEmpty());
        EXPECT_FALSE(document.ExecuteCommand(id));
        // The item must stay untouched: setting it to disabled would be an answer for an id that
        // is not the document's.
        EXPECT_EQ(std::nullopt, EnabledState(id));
    }
}

// ---- Following the text --------------------------------------------------------------------

TEST_F(KVFolioDocumentTest, OnlyTheContentBitOfATextEventMarksTheDocumentModified) {
    struct Case {
        int flags;
        bool modified;
    };
    // The flags are bits, and bit 1 is the one that counts. 12 is 8 + 4 and lacks it; 65 is 64 + 1
    // and has it, so comparing the flags with 1 for equality would miss that case.
    for (const Case& c :
         {Case{4, false}, Case{8, false}, Case{2, false}, Case{12, false}, Case{1, true}, Case{65, true}}) {
        SCOPED_TRACE(c.flags);
        TextDocument& document = MakeDocument();
        mPlatform.modified = false;
        document.mText->PostTextEvent(c.flags, KVFolioText::EventPosting::kFlush);
        EXPECT_EQ(c.modified, document.IsModified());
    }
}

TEST_F(KVFolioDocumentTest, TextEventsTurnedOffReachNoDocument) {
    TextDocument& document = MakeDocument();
    // While events are off, even a content event leaves the document unmodified. Turning them on
    // again restores the marking for events posted from then on.
    document.SetTextEventsEnabled(false);
    document.mText->PostTextEvent(1, KVFolioText::EventPosting::kFlush);
    EXPECT_FALSE(document.IsModified());
    document.SetTextEventsEnabled(true);
    document.mText->PostTextEvent(1, KVFolioText::EventPosting::kFlush);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(KVFolioDocumentTest, HeldEventsAreDroppedWhenEventsAreSwitched) {
    TextDocument& document = MakeDocument();
    document.mText->PostTextEvent(1, KVFolioText::EventPosting::kHold);
    // Events were already on, yet the call still discards what was held. If the held 1 were still
    // waiting, the flush of 4 below would bring it along and mark the document modified.
    document.SetTextEventsEnabled(true);
    document.mText->PostTextEvent(4, KVFolioText::EventPosting::kFlush);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(KVFolioDocumentTest, OwnTextsNotificationsMarkTheDocumentModifiedOthersDoNot) {
    TextDocument& document = MakeDocument();
    // A text with no document of its own, used as a foreign sender.
    KVMultiPageText other;
    KVNotificationCenter& centre = KVNotificationCenter::GetInstance();
    for (const char* name : {KVFolioText::kTextChanged, KVFolioDocument::kDocModified}) {
        SCOPED_TRACE(name);
        // Both names must be shown to work alone, so the mark left by the first is cleared before
        // the second.
        mPlatform.modified = false;
        // The foreign sender is tried first, while the flag is still false. Only the sender
        // differs between the two posts, so it is what decides.
        centre.PostNotification(name, other.GetSubjectSender());
        EXPECT_FALSE(document.IsModified());
        centre.PostNotification(name, document.mText->GetSubjectSender());
        EXPECT_TRUE(document.IsModified());
    }
}

TEST_F(KVFolioDocumentTest, ATextThatOutlivesItsDocumentSendsItNothing) {
    // This copy of the shared pointer keeps the text alive after the document is gone.
    std::shared_ptr<KVMultiPageText> text = MakeDocument().mText;
    EXPECT_EQ(mDocument.get(), dynamic_cast<TextDocument*>(text->GetTextListener()));
    mDocument.reset();
    EXPECT_EQ(nullptr, text->GetTextListener());
    // There is nothing to compare here: the post only has to return without reaching the destroyed
    // document.
    text->PostTextEvent(1, KVFolioText::EventPosting::kFlush);
}

// ---- Page queries --------------------------------------------------------------------------

TEST_F(KVFolioDocumentTest, PageIndexIsClampedToTheDocumentsPagesCountIncluded) {
    TextDocument& document = MakeDocument();
    document.pageCount = 10;
    struct Case {
        int page;
        int clamped;
    };
    // With 10 pages the last index is 9, but 10 is also let through and 11 becomes 10. A clamped
    // index can therefore lie one past the last page, and a caller that draws must still check it,
    // as DrawPagePicture does.
    for (const Case& c : {Case{-3, 0}, Case{-1, 0}, Case{0, 0}, Case{9, 9}, Case{10, 10}, Case{11, 10}}) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(c.clamped, document.ClampPageIndex(c.page));
    }
}

TEST_F(KVFolioDocumentTest, PageLabelsAreNumbersCountedFromOne) {
    TextDocument& document = MakeDocument();
    EXPECT_EQ("1", document.GetPageLabel(0).ToStdString());
    EXPECT_EQ("12", document.GetPageLabel(11).ToStdString());
    // Labels count from 1 and indexes from 0, so label "3" is index 2. The line below checks that
    // the two conversions undo each other.
    EXPECT_EQ(2, document.GetPageIndexForLabel("3"));
    EXPECT_EQ(0, document.GetPageIndexForLabel(document.GetPageLabel(0).ToStdString()));
}

TEST_F(KVFolioDocumentTest, PagesOfASpeedViewTextAreShownForTheScopeOnly) {
    KVMultiPageText text;
    // The text starts in speed view without pages. The inner block ends the scope object's life,
    // so the checks after it see what its destructor restored.
    text.SetSpeedView();
    {
        StShowPagesInSpeedView pages(&text);
        EXPECT_TRUE(pages.WasInSpeedView());
        EXPECT_TRUE(text.IsPageView());
        EXPECT_TRUE(text.IsPaginated());
    }
    EXPECT_TRUE(text.IsSpeedView());
    EXPECT_FALSE(text.IsPaginated());
}

TEST_F(KVFolioDocumentTest, TextsInOtherViewsAreLeftAsTheyAre) {
    KVMultiPageText text;
    text.SetNormalView();
    {
        StShowPagesInSpeedView pages(&text);
        EXPECT_FALSE(pages.WasInSpeedView());
        EXPECT_FALSE(text.IsPageView());
        EXPECT_FALSE(text.IsSpeedView());
    }
    EXPECT_FALSE(text.IsPageView());
    EXPECT_FALSE(text.IsSpeedView());
    // A null text is accepted and counts as not having been in speed view.
    StShowPagesInSpeedView none(nullptr);
    EXPECT_FALSE(none.WasInSpeedView());
}

// Notes each page it is asked to draw: the offset, whether the text was in pages, and the context.
class RecordingPrinterFactory : public KVFolioPrinterFactory {
public:
    // What the printer saw during one call. The values are copied at that moment because the text
    // returns to speed view once the picture is drawn.
    struct Printed {
        int offset;
        bool paginated;
        KVGenericRect<int> paper;
        bool toFile;
    };
    class Printer : public KVFolioPrinterImp {
    public:
        explicit Printer(std::vector<Printed>& printed) : mPrinted(printed) {}
        int PrintPage(KVFolioText& text, KVPrintContextImp& context, int offset) override {
            mPrinted.push_back({offset, text.IsPaginated(), context.GetPaperRect(), context.PrintsToFile()});
            return 0;
        }

    private:
        // Refers to the factory's list, so the records remain when the printer that made them is
        // gone. The factory must outlive its printers.
        std::vector<Printed>& mPrinted;
    };
    std::unique_ptr<KVFolioPrinterImp> CreatePrinter() override { return std::make_unique<Printer>(printed); }
    std::vector<Printed> printed;
};

TEST_F(KVFolioDocumentTest, APagePictureIsDrawnFromThePagesStartWithTheTextInPages) {
    TextDocument& document = MakeDocument();
    KVMultiPageText& text = *document.mText;
    std::string lines;
    // Enough paragraphs to run past one page; the ASSERT_GE below stops the test if a layout
    // change makes them fit.
    for (int i = 0; i < 150; ++i) lines += "line\r";
    FolioTesting::InsertText(text.GetEngineRef(), lines);
    // Page view is needed before the count and the page start are read, since both depend on
    // pagination.
    text.SetPageView();
    const int pages = document.GetPageCount();
    ASSERT_GE(pages, 2);
    // Page ranges count from 0, so 1 is the second page. Its start lies past 0, which tells it
    // apart from a picture drawn from the start of the text.
    const int secondStart = text.ResolveRange(KVPageRangeSpec(1)).start;
    ASSERT_GT(secondStart, 0);
    // The paper: in speed view the page rectangle is the view's.
    const KVGenericRect<int> sheet = text.GetPageRect();
    // Back to speed view, so that drawing has to bring up the pages itself and put the view back
    // afterwards.
    text.SetSpeedView();
    auto factory = std::make_unique<RecordingPrinterFactory>();
    // Taken before the move: the installed factory owns the object from then on, and this
    // reference is good until Reset at the end of the test.
    RecordingPrinterFactory& printers = *factory;
    KVFolioPrinterFactory::SetInstance(std::move(factory));
    KVGraphics picture(new kvtest::FakeGraphicsImp);

    EXPECT_TRUE(document.DrawPagePicture(picture, 1));
    ASSERT_EQ(1u, printers.printed.size());
    EXPECT_EQ(secondStart, printers.printed[0].offset);
    EXPECT_TRUE(printers.printed[0].paginated);
    // The paper has the size of the sheet but starts at 0, 0, wherever the page rectangle lies in
    // the view.
    EXPECT_EQ((KVGenericRect<int>{0, 0, sheet.width, sheet.height}), printers.printed[0].paper);
    EXPECT_FALSE(printers.printed[0].toFile);
    EXPECT_TRUE(text.IsSpeedView());

    // One past the last page: nothing drawn, and the text stays in speed view.
    EXPECT_FALSE(document.DrawPagePicture(picture, pages));
    EXPECT_FALSE(document.DrawPagePicture(picture, -1));
    EXPECT_EQ(1u, printers.printed.size());
    EXPECT_TRUE(text.IsSpeedView());
    KVFolioPrinterFactory::Reset();
}

TEST_F(KVFolioDocumentTest, PreparedLayoutShowsThePageBelowHalfTheGap) {
    TextDocument& document = MakeDocument();
    // Read before the layout is prepared, as the size that the view is expected to take over.
    const KVGenericRect<int> page = document.mText->GetPageRect();
    document.PrepareTextLayout();
    const KVGenericRect<int> view = document.mText->GetViewRect();
    EXPECT_TRUE(document.mText->GetCenterHorizontally());
    EXPECT_EQ(KVFolioDocument::kPageGap, document.mText->GetDocumentOption());
    // The view starts 7 below the top, which is half the gap, and keeps the page's width and
    // height.
    EXPECT_EQ((KVGenericRect<int>{0, 7, page.width, page.height}), view);
}

// ---- The binary stream form ----------------------------------------------------------------

// The document's data-file image, in `length` bytes that end where an unreadable page begins.
class GuardedBlock {
public:
    explicit GuardedBlock(const std::vector<std::uint8_t>& bytes) {
        const long pageSize = sysconf(_SC_PAGESIZE);
        // One page more than the data can need, plus the guard. With 4096-byte pages, 100 bytes
        // take two pages and lie at 3996 to 4095, just below the guard at 4096; 4096 bytes take
        // three pages and fill the middle one.
        mPages = (bytes.size() / pageSize + 2) * pageSize;
        mBase = static_cast<std::uint8_t*>(
            mmap(nullptr, mPages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(MAP_FAILED, static_cast<void*>(mBase));
        std::uint8_t* guard = mBase + mPages - pageSize;
        // Touching this last page ends the process with a fault, so reading even one byte too many
        // can't go unnoticed.
        mprotect(guard, pageSize, PROT_NONE);
        // Placed from the guard downwards, so that the last byte lies directly against it. The
        // start of the block is therefore usually not aligned.
        mData = guard - bytes.size();
        std::memcpy(mData, bytes.data(), bytes.size());
    }
    ~GuardedBlock() { munmap(mBase, mPages); }
    // A copy would unmap the same pages a second time.
    GuardedBlock(const GuardedBlock&) = delete;
    GuardedBlock& operator=(const GuardedBlock&) = delete;

    const std::uint8_t* Data() const { return mData; }

private:
    std::uint8_t* mBase = nullptr;
    std::size_t mPages = 0;
    std::uint8_t* mData = nullptr;
};

std::vector<std::uint8_t> ImageOf(KVFolioDocument& document) {
    KVMemObject block;
    KVODataStream stream(block);
    document.Write(stream);
    // The bytes are copied out because the memory block ends with this function.
    return std::vector<std::uint8_t>(block.GetData(), block.GetData() + block.GetLength());
}

// Used to copy one byte more than it was given, reading past a block of exactly that size.
TEST_F(KVFolioDocumentTest, ReadsAnExactSizeBlockAndNotOneBytePastIt) {
    TextDocument& source = MakeDocument();
    source.mText->InsertTextAt(KVString("Only these bytes."), KVRangeSpec(0));
    const std::vector<std::uint8_t> image = ImageOf(source);
    GuardedBlock block(image);

    // The copy gets its own platform document, so reading can't disturb the state of the source.
    // It is declared first and so outlives the copy.
    SavingPlatform otherPlatform;
    TextDocument copy(&otherPlatform);
    // The length given is the exact size of the image, with the unreadable page right behind it.
    copy.ReadFromMemory(block.Data(), static_cast<int>(image.size()));
    EXPECT_EQ("Only these bytes.", AllText(*copy.mText));
}

TEST_F(KVFolioDocumentTest, BadBlocksAreRefusedWithAnError) {
    TextDocument& document = MakeDocument();
    const std::uint8_t junk[] = {1, 2, 3};
    // Three kinds of bad input: no block at all, a negative length, and a block whose three bytes
    // are no document image. All are reported with the same exception type.
    EXPECT_THROW(document.ReadFromMemory(nullptr, 4), KVException);
    EXPECT_THROW(document.ReadFromMemory(junk, -1), KVException);
    EXPECT_THROW(document.ReadFromMemory(junk, 3), KVException);
}

TEST_F(KVFolioDocumentTest, TheTextIsReachedAsAPagedTextRawAndShared) {
    TextDocument& document = MakeDocument();
    // Both accessors must lead to the same object; comparing the shared pointers makes sure that
    // no copy is handed out.
    EXPECT_EQ(document.mText.get(), document.GetText());
    EXPECT_EQ(document.mText, document.GetTextShared());
}

TEST_F(KVFolioDocumentTest, IgnoredWordsAreThoseTheTextKeeps) {
    TextDocument& document = MakeDocument();
    document.mText->GetMarkedRanges().AddIgnoredWord("Korvel");
    document.mText->GetMarkedRanges().AddIgnoredWord("INT.");
    // The result is a set, so the order of adding does not matter. The words come back with their
    // case and full stop unchanged.
    EXPECT_EQ((std::set<std::string>{"INT.", "Korvel"}), document.GetIgnoredWords());
}

}  // namespace
