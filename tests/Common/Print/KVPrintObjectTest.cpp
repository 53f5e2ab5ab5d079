#include "Common/Print/KVPrintObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Print/KVPrintContextImp.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintNullGraphicsImp.h"
#include "Common/Strings/KVStringResourceFactory.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "tests/support/KVProgressRecording.h"

namespace {

// A print context that writes what it is asked to do into a log.
class RecordingContext : public KVPrintContextImp {
public:
    explicit RecordingContext(std::string& log) : mLog(log) {}

    bool BeginDocument(const std::string& title) override {
        mLog += "begin(" + title + ") ";
        return mBeginSucceeds;
    }
    bool EndDocument() override {
        mLog += "end ";
        return mEndSucceeds;
    }
    void BeginPage() override { mLog += "["; }
    void EndPage() override { mLog += "] "; }
    KVGraphics CreateGraphics() override {
        return KVGraphics(std::make_unique<KVPrintNullGraphicsImp>(Rect(0, 0, 612, 792)));
    }
    Rect GetPaperRect() override { return {0, 0, 612, 792}; }
    Rect GetPageRect() override { return {8, 8, 596, 776}; }
    Point GetPageOrigin() override { return {18, 36}; }
    void SetPaperSize(const Rect&) override {}
    bool PrintsToFile() override { return true; }

    bool mBeginSucceeds = true;
    bool mEndSucceeds = true;

private:
    std::string& mLog;
};

// A job whose pages say "last" from a given index on, or throw at one.
class TestJob : public KVPrintObject {
public:
    TestJob(const KVPrintContext& context, std::string& log, int pageCount)
        : KVPrintObject(context, "Act One.kvx", 0), mLog(log), mPageCount(pageCount) {}

    int mLastPage = -1;  // index answered as the last; -1 never
    int mThrowAt = -1;   // index that throws; -1 never
    int mAssertAt = -1;  // index whose invariant check fails; -1 never
    int mPagesDrawn = 0;

protected:
    void BeginPrinting() override { mLog += "start "; }
    void EndPrinting() override { mLog += "finish"; }
    bool PrintPage(int pageIndex) override {
        if (pageIndex == mThrowAt) throw std::runtime_error("page failed");
        KV_ASSERT(pageIndex != mAssertAt);
        ++mPagesDrawn;
        mLog += std::to_string(pageIndex);
        return pageIndex == mLastPage;
    }
    std::string GetDescription() override { return "Act One"; }
    int GetPageCount() override { return mPageCount; }

private:
    std::string& mLog;
    int mPageCount;
};

using ProgressRecord = kvtest::ProgressRecord;
using RecordingDialogFactory = kvtest::RecordingProgressDialogFactory;

// A factory that breaks its promise of a progress updater.
class NullUpdaterDialogFactory : public RecordingDialogFactory {
public:
    using RecordingDialogFactory::RecordingDialogFactory;
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override { return nullptr; }
};

class FixedStringResource : public KVStringResourceImp {
public:
    using KVStringResourceImp::KVStringResourceImp;
    std::string GetString() const override { return GetID() == 65028 ? "Printing" : ""; }
};

class FixedStringResourceFactory : public KVStringResourceFactory {
public:
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t id) override {
        return std::make_unique<FixedStringResource>(id);
    }
};

// A factory that breaks its promise of a string resource.
class NullStringResourceFactory : public KVStringResourceFactory {
public:
    std::unique_ptr<KVStringResourceImp> CreateStringResource(std::int32_t) override { return nullptr; }
};

class KVPrintObjectTest : public testing::Test {
protected:
    void SetUp() override {
        KVDialogFactory::SetInstance(std::make_unique<RecordingDialogFactory>(mProgress));
        KVStringResourceFactory::SetInstance(std::make_unique<FixedStringResourceFactory>());
        mPreviousReporter = KVPrintErrorReporter::SetReporter(
            [this](const std::string& message) { mAlerts.push_back(message); });
        auto imp = std::make_shared<RecordingContext>(mLog);
        mImp = imp.get();
        mContext = KVPrintContext(std::shared_ptr<KVPrintContextImp>(imp));
    }
    void TearDown() override {
        KVPrintErrorReporter::SetReporter(mPreviousReporter);
        KVDialogFactory::Reset();
        KVStringResourceFactory::Reset();
    }

    std::string mLog;
    ProgressRecord mProgress;
    std::vector<std::string> mAlerts;
    KVPrintErrorReporter::Reporter mPreviousReporter;
    RecordingContext* mImp = nullptr;
    KVPrintContext mContext;
};

TEST_F(KVPrintObjectTest, AJobWhoseFirstPageIsTheLastPrintsOnePage) {
    TestJob job(mContext, mLog, 10);
    job.mLastPage = 0;
    EXPECT_TRUE(job.Print());
    EXPECT_EQ("begin(Act One.kvx) start [0] finishend ", mLog);
    EXPECT_TRUE(mAlerts.empty());
}

TEST_F(KVPrintObjectTest, AJobThatNeverSaysDoneStopsAtItsPageCount) {
    // Regression: the loop ran for ever when PrintPage never answered true.
    TestJob job(mContext, mLog, 3);
    EXPECT_TRUE(job.Print());
    EXPECT_EQ("begin(Act One.kvx) start [0] [1] [2] finishend ", mLog);
}

TEST_F(KVPrintObjectTest, AJobWithoutAPageCountPrintsOnePage) {
    TestJob job(mContext, mLog, 0);
    EXPECT_TRUE(job.Print());
    EXPECT_EQ(1, job.mPagesDrawn);
}

TEST_F(KVPrintObjectTest, AThrowingPageIsReportedEndsTheJobNormallyAndAnswersFalse) {
    TestJob job(mContext, mLog, 5);
    job.mThrowAt = 1;
    EXPECT_FALSE(job.Print());
    EXPECT_EQ("begin(Act One.kvx) start [0] [] finishend ", mLog);
    ASSERT_EQ(1u, mAlerts.size());
    EXPECT_EQ("An unknown printing error has occurred.", mAlerts[0]);
    EXPECT_TRUE(mProgress.stopped);
}

TEST_F(KVPrintObjectTest, AFileErrorInAPageIsReportedLikeAnyFailure) {
    class FileErrorJob : public TestJob {
    public:
        using TestJob::TestJob;

    protected:
        bool PrintPage(int) override { throw KVFileException(28); }
    };
    FileErrorJob job(mContext, mLog, 3);
    EXPECT_FALSE(job.Print());
    EXPECT_EQ("begin(Act One.kvx) start [] finishend ", mLog);
    EXPECT_EQ(std::vector<std::string>{KVPrintErrorReporter::kUnknownPrintingError}, mAlerts);
}

// Regression: a failed assertion in a page was reported as a printing error and swallowed.
TEST_F(KVPrintObjectTest, AnAssertionInAPageReachesTheCallerUnreported) {
    TestJob job(mContext, mLog, 5);
    job.mAssertAt = 1;
    EXPECT_THROW(job.Print(), KVAssert);
    EXPECT_TRUE(mAlerts.empty());
}

// Regression: a dialog factory that gave no updater was taken for a platform without progress.
TEST_F(KVPrintObjectTest, ADialogFactoryThatGivesNoUpdaterAsserts) {
    KVDialogFactory::SetInstance(std::make_unique<NullUpdaterDialogFactory>(mProgress));
    TestJob job(mContext, mLog, 2);
    EXPECT_THROW(job.Print(), KVAssert);
}

// Regression: a string factory that gave no resource was taken for missing resources.
TEST_F(KVPrintObjectTest, AStringFactoryThatGivesNoResourceAsserts) {
    KVStringResourceFactory::SetInstance(std::make_unique<NullStringResourceFactory>());
    TestJob job(mContext, mLog, 2);
    EXPECT_THROW(job.Print(), KVAssert);
}

TEST_F(KVPrintObjectTest, WithoutStringResourcesTheCaptionIsTheTitleAlone) {
    KVStringResourceFactory::Reset();
    TestJob job(mContext, mLog, 1);
    EXPECT_TRUE(job.Print());
    EXPECT_EQ(" Act One", mProgress.caption);
}

TEST_F(KVPrintObjectTest, ADocumentThatCannotBeginPrintsNothingAndIsReported) {
    mImp->mBeginSucceeds = false;
    TestJob job(mContext, mLog, 5);
    EXPECT_FALSE(job.Print());
    EXPECT_EQ("begin(Act One.kvx) ", mLog);
    EXPECT_EQ(std::vector<std::string>{KVPrintErrorReporter::kUnknownPrintingError}, mAlerts);
}

TEST_F(KVPrintObjectTest, AnOutputThatCannotBeCompletedIsReported) {
    mImp->mEndSucceeds = false;
    TestJob job(mContext, mLog, 1);
    EXPECT_FALSE(job.Print());
    EXPECT_EQ(std::vector<std::string>{KVPrintErrorReporter::kUnknownPrintingError}, mAlerts);
}

TEST_F(KVPrintObjectTest, ProgressShowsTheCaptionAndEveryPage) {
    TestJob job(mContext, mLog, 4);
    job.mLastPage = 3;
    job.Print();
    EXPECT_EQ("Printing Act One", mProgress.caption);
    EXPECT_EQ(4, mProgress.total);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), mProgress.values);
    EXPECT_TRUE(mProgress.stopped);
}

TEST_F(KVPrintObjectTest, PrintsWithoutAProgressDisplayWhenThePlatformHasNone) {
    KVDialogFactory::Reset();
    TestJob job(mContext, mLog, 2);
    EXPECT_TRUE(job.Print());
    EXPECT_EQ(2, job.mPagesDrawn);
}

TEST_F(KVPrintObjectTest, PageGraphicsStartAtTheContextsPageOrigin) {
    TestJob job(mContext, mLog, 1);
    const KVGraphics graphics = job.CreateGraphics();
    EXPECT_EQ(KVGenericPoint<int>(18, 36), graphics.GetOrigin());
    EXPECT_TRUE(graphics.IsPrinting());
}

}  // namespace

namespace {

TEST(KVPrintErrorReporterTest, WithoutAReporterTheMessageIsShownAsAnAlert) {
    std::vector<KVAlertRequest> shown;
    const KVDialogUtils::Presenter previous =
        KVDialogUtils::SetPresenter([&shown](const KVAlertRequest& request) {
            shown.push_back(request);
            return 0;
        });
    const KVPrintErrorReporter::Reporter previousReporter = KVPrintErrorReporter::SetReporter(nullptr);
    KVPrintErrorReporter::Report();
    KVPrintErrorReporter::SetReporter(previousReporter);
    KVDialogUtils::SetPresenter(previous);
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("An unknown printing error has occurred.", shown[0].message);
    EXPECT_EQ("", shown[0].informativeText);
    EXPECT_EQ(KVDialogUtils::kAlertKindInformation, shown[0].kind);
}

// The reporter is restored however the test ends.
class KVPrintErrorReporterFailureTest : public testing::Test {
protected:
    void TearDown() override { KVPrintErrorReporter::SetReporter(mPrevious); }
    KVPrintErrorReporter::Reporter mPrevious;
};

TEST_F(KVPrintErrorReporterFailureTest, AReporterThatFailsIsDropped) {
    mPrevious =
        KVPrintErrorReporter::SetReporter([](const std::string&) { throw KVException("no screen", 0); });
    EXPECT_NO_THROW(KVPrintErrorReporter::Report());
}

// Regression: an assertion in the reporter was swallowed with the reporting failure.
TEST_F(KVPrintErrorReporterFailureTest, AnAssertionInTheReporterPropagates) {
    mPrevious = KVPrintErrorReporter::SetReporter([](const std::string&) { KV_ASSERT(false); });
    EXPECT_THROW(KVPrintErrorReporter::Report(), KVAssert);
}

}  // namespace
