// A document's print command: the manager its kind makes, the dialog before the print, the pages
// a speed-view text shows for it, and the rich-text manager's dialog and paper.

#include "FolioText/Print/KVTextDocumentPrinter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Print/KVPrintDialog.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Print/KVPrintSpecImp.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommonDialogFactory.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVFolioPrinterFactory.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "tests/FolioText/support/FTTextFixture.h"

namespace {

using Rect = KVGenericRect<int>;

class TextDocument : public KVFolioDocument {
public:
    TextDocument() : KVFolioDocument(nullptr), mText(std::make_shared<KVMultiPageText>(this)) {
        ObserveText();
    }
    ~TextDocument() override {
        StopListening();
        mText->SetUndoMgr(nullptr);
    }
    KVFolioText* GetFolioText() const override { return mText.get(); }
    std::unique_ptr<KVPrintMgr> CreatePrintManager() override {
        return makeManager ? makeManager() : nullptr;
    }

    std::shared_ptr<KVMultiPageText> mText;
    std::function<std::unique_ptr<KVPrintMgr>()> makeManager;
};

// What the manager was asked, and the view the text was in when it printed.
class RecordingMgr : public KVPrintMgr {
public:
    RecordingMgr(bool confirm, KVMultiPageText& text, std::vector<std::string>& log)
        : KVPrintMgr(KVPrintSpec(), nullptr), mConfirm(confirm), mText(text), mLog(log) {}
    ~RecordingMgr() override { mLog.push_back("deleted"); }
    bool ShowPrintDialog() override {
        mLog.push_back("dialog");
        return mConfirm;
    }
    bool Print() override {
        mLog.push_back(mText.IsPageView() ? "print in page view" : "print in another view");
        return true;
    }

private:
    bool mConfirm;
    KVMultiPageText& mText;
    std::vector<std::string>& mLog;
};

class SizedSpecImp : public KVPrintSpecImp {
public:
    std::unique_ptr<KVPrintContextImp> CreatePrintContext() override;
    void SetPaperSize(double width, double height) override { paper = {width, height}; }
    std::pair<double, double> paper{0, 0};
    int pagesBegun = 0;
};

class CountingContext : public KVPrintContextImp {
public:
    explicit CountingContext(SizedSpecImp& spec) : mSpec(spec) {}
    bool BeginDocument(const std::string&) override { return true; }
    bool EndDocument() override { return true; }
    void BeginPage() override { ++mSpec.pagesBegun; }
    void EndPage() override {}
    KVGraphics CreateGraphics() override {
        return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>(Rect()));
    }
    Rect GetPaperRect() override { return {0, 0, 612, 792}; }
    Rect GetPageRect() override { return {8, 8, 596, 776}; }
    Point GetPageOrigin() override { return {}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return false; }

private:
    SizedSpecImp& mSpec;
};

std::unique_ptr<KVPrintContextImp> SizedSpecImp::CreatePrintContext() {
    return std::make_unique<CountingContext>(*this);
}

class BlankPrinter : public KVFolioPrinterImp {
public:
    int PrintPage(KVFolioText&, KVPrintContextImp&, int) override { return 0; }
};

class BlankPrinterFactory : public KVFolioPrinterFactory {
public:
    std::unique_ptr<KVFolioPrinterImp> CreatePrinter() override { return std::make_unique<BlankPrinter>(); }
};

class CountedPrintDialog : public KVPrintDialog {
public:
    CountedPrintDialog(bool answer, std::vector<int>& pageCounts)
        : mAnswer(answer), mPageCounts(pageCounts) {}
    bool DoModal(KVPrintSpec&, int pageCount) override {
        mPageCounts.push_back(pageCount);
        return mAnswer;
    }

private:
    bool mAnswer;
    std::vector<int>& mPageCounts;
};

class PrintDialogFactory : public KVCommonDialogFactory {
public:
    bool DoFontDialog() override { return false; }
    std::unique_ptr<KVPrintDialog> CreatePrintDialog(KVDocument*) override {
        return std::make_unique<CountedPrintDialog>(confirm, pageCounts);
    }
    bool confirm = true;
    std::vector<int> pageCounts;
};

class KVTextDocumentPrinterTest : public FolioTesting::FTTextFixture {
protected:
    void SetUp() override {
        FTTextFixture::SetUp();
        auto dialogs = std::make_unique<PrintDialogFactory>();
        mDialogs = dialogs.get();
        KVCommonDialogFactory::SetInstance(std::move(dialogs));
        KVFolioPrinterFactory::SetInstance(std::make_unique<BlankPrinterFactory>());
        mDocument = std::make_unique<TextDocument>();
    }
    void TearDown() override {
        mDocument.reset();
        KVFolioPrinterFactory::Reset();
        KVCommonDialogFactory::Reset();
        FTTextFixture::TearDown();
    }

    PrintDialogFactory* mDialogs = nullptr;
    std::unique_ptr<TextDocument> mDocument;
};

TEST_F(KVTextDocumentPrinterTest, TheDocumentPrintsInPageViewOnlyWhenTheDialogIsConfirmed) {
    struct Case {
        bool confirm;
        std::vector<std::string> log;
    };
    for (const Case& c :
         {Case{true, {"dialog", "print in page view", "deleted"}}, Case{false, {"dialog", "deleted"}}}) {
        std::vector<std::string> log;
        mDocument->mText->SetSpeedView();
        mDocument->makeManager = [&] {
            return std::make_unique<RecordingMgr>(c.confirm, *mDocument->mText, log);
        };
        mDocument->Print();
        EXPECT_EQ(c.log, log);
        EXPECT_TRUE(mDocument->mText->IsSpeedView());
    }
}

TEST_F(KVTextDocumentPrinterTest, AKindThatCannotPrintDoesNothing) {
    mDocument->Print();
    EXPECT_TRUE(mDialogs->pageCounts.empty());
}

TEST_F(KVTextDocumentPrinterTest, TheDialogIsToldThePageCountAndThePaperIsTheTextsPageSize) {
    mDocument->mText->SetPaperSize(11.0, 8.5);
    mDocument->mText->SetPageView();
    mDocument->mText->SetText(KVString("A short letter.\r"), KVRangeSpec(0));
    auto spec = std::make_shared<SizedSpecImp>();
    KVTextDocumentPrinter printer(KVPrintSpec(spec), *mDocument);
    EXPECT_TRUE(printer.PrintWithDialog());
    EXPECT_EQ(std::vector<int>{mDocument->GetPageCount()}, mDialogs->pageCounts);
    EXPECT_EQ(
        (std::pair<double, double>{mDocument->mText->GetPaperWidth(), mDocument->mText->GetPaperHeight()}),
        spec->paper);
    EXPECT_EQ(1, spec->pagesBegun);
}

}  // namespace
