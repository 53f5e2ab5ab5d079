// The print job of a paged text and the check of its header and footer margins before printing.

#include "FolioText/Print/KVPrintFolioObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Print/KVHeaderFooterMarginCheck.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;

// Writes begins, ends and each page's first offset into a log; its printable area is given.
class RecordingContext : public KVPrintContextImp {
public:
    // The log is held by reference and belongs to the fixture, so context and printer write into
    // one list and their entries keep the order of the calls.
    RecordingContext(std::vector<std::string>& log, Rect printable) : mLog(log), mPrintable(printable) {}
    bool BeginDocument(const std::string& title) override {
        mLog.push_back("begin(" + title + ")");
        return true;
    }
    bool EndDocument() override {
        mLog.push_back("end");
        return true;
    }
    void BeginPage() override { mLog.push_back("page"); }
    void EndPage() override {}
    // Pages are drawn into a null graphics the size of the paper, so a job can run without a
    // device.
    KVGraphics CreateGraphics() override {
        return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>(Rect(0, 0, 612, 792)));
    }
    Rect GetPaperRect() override { return {0, 0, 612, 792}; }
    Rect GetPageRect() override { return mPrintable; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return false; }

private:
    std::vector<std::string>& mLog;
    Rect mPrintable;
};

// Stands in for the real page printer and logs only the offset it is handed, which is enough to
// tell which page was asked for.
class OffsetPrinter : public KVFolioPrinterImp {
public:
    explicit OffsetPrinter(std::vector<std::string>& log) : mLog(log) {}
    int PrintPage(KVFolioText&, KVPrintContextImp&, int offset) override {
        mLog.push_back("@" + std::to_string(offset));
        return 0;
    }

private:
    std::vector<std::string>& mLog;
};

class OffsetPrinterFactory : public KVFolioPrinterFactory {
public:
    explicit OffsetPrinterFactory(std::vector<std::string>& log) : mLog(log) {}
    std::unique_ptr<KVFolioPrinterImp> CreatePrinter() override {
        return std::make_unique<OffsetPrinter>(mLog);
    }

private:
    std::vector<std::string>& mLog;
};

class KVPrintFolioObjectTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        // The factory and the presenter are set for the whole process, and both hold on to this
        // fixture: the factory through the log, the presenter through its captured pointer.
        // TearDown must take them out before the fixture is gone.
        KVFolioPrinterFactory::SetInstance(std::make_unique<OffsetPrinterFactory>(mLog));
        // The message is kept for the test, and mAnswer is returned as the button the user chose,
        // so no dialog waits for input.
        mPreviousPresenter = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            mAlerts.push_back(request.message);
            return mAnswer;
        });
        mText = std::make_unique<KVMultiPageText>();
        // At 72 points to the inch this is the 612 by 792 paper that the recording context
        // reports.
        mText->SetPaperSize(8.5, 11.0);
        mText->SetPageView();
    }
    void TearDown() override {
        // The text goes first, while the presenter, the factory and the base fixture are still in
        // place.
        mText.reset();
        KVDialogUtils::SetPresenter(mPreviousPresenter);
        KVFolioPrinterFactory::Reset();
        FTTextFixture::TearDown();
    }

    // The rectangle is left, top, width and height: 8 + 596 leaves 8 of the 612 points at the
    // right, and 8 + 776 leaves 8 of the 792 at the bottom.
    KVPrintContext Context(Rect printable = {8, 8, 596, 776}) {
        return KVPrintContext(std::make_shared<RecordingContext>(mLog, printable));
    }

    std::vector<std::string> mLog;
    std::vector<std::string> mAlerts;
    int mAnswer = 0;
    KVDialogUtils::Presenter mPreviousPresenter;
    std::unique_ptr<KVMultiPageText> mText;
};

TEST_F(KVPrintFolioObjectTest, EveryPagePrintsFrontToBackFromItsFirstCharacter) {
    std::string lines;
    for (int i = 0; i < 150; ++i) lines += "A line of the letter.\r";
    mText->SetText(KVString(lines), KVRangeSpec(0));
    // Lays the text out before counting, since the expected offsets below are read from its pages.
    // At least two pages are needed for the order to mean anything.
    const int pages = mText->GetPageCount(KVFolioText::PageLayout::kLayOut);
    ASSERT_GE(pages, 2);
    std::vector<std::string> want = {"begin(Letter)"};
    for (int page = 0; page < pages; ++page) {
        want.push_back("page");
        want.push_back("@" + std::to_string(mText->ResolveRange(KVPageRangeSpec(page)).start));
    }
    want.push_back("end");
    KVPrintFolioObject job(Context(), "Letter", *mText, "");
    EXPECT_EQ(pages, job.GetPageCount());
    EXPECT_TRUE(job.Print());
    // Comparing the whole log also catches a page printed twice, one left out, or a begin or end
    // in the wrong place.
    EXPECT_EQ(want, mLog);
}

TEST_F(KVPrintFolioObjectTest, MarginsInTheUnprintablePartOfThePaperAreRaisedWhenTheUserSaysFix) {
    struct Case {
        const char* what;
        int header;
        int footer;
        int answer;  // button chosen: 0 Fix, 1 Ignore
        bool asked;
        int headerAfter;
        int footerAfter;
    };
    // The printable area leaves 20 points at the top and 30 at the bottom.
    const Rect printable{18, 20, 576, 742};
    // A margin inside the printable area is kept even when the other is raised: with header 10 and
    // footer 36, the header goes to 20 and the footer stays. With both at 5 there is still just
    // one message, and Ignore changes neither.
    for (const Case& c : {Case{"both inside", 36, 36, 0, false, 36, 36},
                          Case{"header outside, fixed", 10, 36, 0, true, 20, 36},
                          Case{"footer outside, fixed", 36, 12, 0, true, 36, 30},
                          Case{"both outside, ignored", 5, 5, 1, true, 5, 5}}) {
        // The cases share one fixture, so messages from the case before must not be counted again.
        mAlerts.clear();
        mAnswer = c.answer;
        mText->SetHeaderMargin(c.header);
        mText->SetFooterMargin(c.footer);
        // True is expected only when the user was asked and chose Fix; both "nothing to fix" and
        // "ignored" give false.
        EXPECT_EQ(c.asked && c.answer == 0, KVHeaderFooterMarginCheck::Run(*mText, Context(printable)))
            << c.what;
        EXPECT_EQ(c.asked ? std::vector<std::string>{KVHeaderFooterMarginCheck::kMessage}
                          : std::vector<std::string>{},
                  mAlerts)
            << c.what;
        EXPECT_EQ(c.headerAfter, mText->GetHeaderMargin()) << c.what;
        EXPECT_EQ(c.footerAfter, mText->GetFooterMargin()) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(KVPrintFolioObjectTest, AHeaderMarginOfTwelveAbovePaperPrintableFromEighteenIsFixedToEighteen) {
    mAnswer = 0;
    mText->SetHeaderMargin(12);
    mText->SetFooterMargin(36);
    // The area leaves 18 points at the top and 792 - 18 - 756 = 18 at the bottom, so the header at
    // 12 is raised to 18 and the footer at 36 is untouched.
    EXPECT_TRUE(KVHeaderFooterMarginCheck::Run(*mText, Context(Rect{18, 18, 576, 756})));
    EXPECT_EQ(std::vector<std::string>{KVHeaderFooterMarginCheck::kMessage}, mAlerts);
    EXPECT_EQ(18, mText->GetHeaderMargin());
    EXPECT_EQ(36, mText->GetFooterMargin());
}

}  // namespace
