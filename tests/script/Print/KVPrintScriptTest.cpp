// The screenplay print job over a recording print context and page printer: which pages print in
// which order with the title pages, the progress steps, the state it changes and puts back, and
// what the user is told when a job cannot print.

#include "script/Print/KVPrintScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Prefs/KVPreferenceNames.h"
#include "Common/Prefs/KVPreferences.h"
#include "Common/Print/KVPrintErrorReporter.h"
#include "Common/Print/KVPrintPrefs.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Print/KVScriptPageFacts.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "tests/script/Print/SCPrintDoubles.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"
#include "tests/support/KVBoolPreferences.h"

namespace {

using namespace ScriptTesting;
using namespace ScriptTesting::ElementShorthands;

// Action paragraphs, enough for several pages.
std::vector<SCParagraph> ActionPages(int paragraphs, const std::string& text = "The wind picks up.") {
    // Every paragraph has the same text, so pages differ only by offset. That is why the tests
    // identify a page by its first character's position instead of its content.
    return std::vector<SCParagraph>(static_cast<std::size_t>(paragraphs), SCParagraph{text, A});
}

// Fixture that swaps the printer, dialog and preferences factories for doubles that write into its
// own members. A test fills the script and title page, runs the job, then compares mLog,
// mProgress, mValues and mReports with what it expects. Page positions come from the real layout,
// so expected values are computed from the page starts rather than fixed numbers.
class KVPrintScriptTest : public SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        KVFolioPrinterFactory::SetInstance(std::make_unique<SCRecordingPrinterFactory>(mLog));
        KVDialogFactory::SetInstance(std::make_unique<SCProgressDialogFactory>(mProgress));
        // The factory and the fixture share one map of values, so a test can set a preference
        // before the job and see afterwards what the job wrote to it.
        KVPreferencesFactory::SetInstance(
            std::make_unique<kvtest::BoolPreferencesFactory>("test.print", mValues));
        mPreviousReporter = KVPrintErrorReporter::SetReporter(
            [this](const std::string& message) { mReports.push_back(message); });
        mText->SetPageView();
        mTitlePage = std::make_unique<KVMultiPageText>();
        mTitlePage->SetPageView();
        // The log knows a text by its address and writes it by this name, giving entries such as
        // "script@0". Both texts therefore have to exist before this line.
        mLog.names = {{mText, "script"}, {mTitlePage.get(), "title"}};
    }
    // The installed factories and the reporter refer to members of this fixture, so they are
    // removed while those members still exist. The title page goes before the base class tears
    // down what it set up.
    void TearDown() override {
        KVPrintErrorReporter::SetReporter(mPreviousReporter);
        KVPrintPrefs::GetInstance().Reset();
        KVPreferencesFactory::Reset();
        KVDialogFactory::Reset();
        KVFolioPrinterFactory::Reset();
        mTitlePage.reset();
        SCOpenScriptFixture::TearDown();
    }

    // The script of `paragraphs`, at least `pages` pages long; answers each page's first offset.
    std::vector<int> FillScript(const std::vector<SCParagraph>& paragraphs, int pages) {
        FillParagraphs(*mScript, paragraphs);
        return PageStarts(*mText, pages);
    }
    // Each line is a paragraph of its own, so the number of lines decides how many title pages
    // come out; `pages` is only the least number the test relies on.
    std::vector<int> FillTitlePage(int lines, int pages) {
        std::string text;
        for (int i = 0; i < lines; ++i) text += "Title line\r";
        mTitlePage->SetText(KVString(text), KVRangeSpec(0));
        return PageStarts(*mTitlePage, pages);
    }
    // Asks for the page count with kLayOut, so the pages are laid out before their ranges are
    // resolved, then takes the start of each page's range. Too few pages is a non-fatal failure:
    // the test is marked failed but still runs on with the starts it got.
    static std::vector<int> PageStarts(KVFolioText& text, int atLeast) {
        const int count = text.GetPageCount(KVFolioText::PageLayout::kLayOut);
        EXPECT_GE(count, atLeast);
        std::vector<int> starts;
        for (int page = 0; page < count; ++page)
            starts.push_back(text.ResolveRange(KVPageRangeSpec(page)).start);
        return starts;
    }
    static std::string At(const std::string& name, int offset) { return name + "@" + std::to_string(offset); }

    bool RunJob(bool titlePage, const std::string& range = "") {
        // Each call builds a new job, so preferences a test sets between two calls apply to the
        // next one.
        KVPrintScript job(RecordingSpec(mLog).CreatePrintContext(), *mText, "Act One", mTitlePage.get(),
                          range, titlePage);
        return job.Run();
    }

    SCPrintLog mLog;
    SCProgressRecord mProgress;
    // Held by shared_ptr because the preferences factory keeps the same map; see SetUp.
    std::shared_ptr<kvtest::BoolPreferencesFactory::Values> mValues =
        std::make_shared<kvtest::BoolPreferencesFactory::Values>();
    std::vector<std::string> mReports;
    KVPrintErrorReporter::Reporter mPreviousReporter;
    std::unique_ptr<KVMultiPageText> mTitlePage;
};

TEST_F(KVPrintScriptTest, TheTitlePagesComeFirstAndEveryPageFromItsFirstCharacter) {
    const std::vector<int> starts = FillScript(ActionPages(120), 3);
    const std::vector<int> title = FillTitlePage(80, 2);
    ASSERT_TRUE(RunJob(true));
    std::vector<std::string> want;
    for (int start : title) want.push_back(At("title", start));
    for (int start : starts) want.push_back(At("script", start));
    EXPECT_EQ(want, mLog.Drawn());
    // One document, each page in a sheet of its own.
    EXPECT_EQ("begin(Act One)", mLog.entries.front());
    EXPECT_EQ("end", mLog.entries.back());
    EXPECT_EQ(static_cast<std::ptrdiff_t>(want.size()),
              std::count(mLog.entries.begin(), mLog.entries.end(), "page"));
    EXPECT_TRUE(mReports.empty());
}

TEST_F(KVPrintScriptTest, BackwardsTheScriptRunsLastToFirstAndTheTitlePagesFollowInOrder) {
    KVPrintPrefs::GetInstance().SetPrintBackwards(true);
    const std::vector<int> starts = FillScript(ActionPages(120), 3);
    const std::vector<int> title = FillTitlePage(80, 2);
    ASSERT_TRUE(RunJob(true));
    std::vector<std::string> want;
    // Only the script is reversed. With script pages 1, 2, 3 and title pages A, B the order is 3,
    // 2, 1, A, B, and B does not come before A.
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) want.push_back(At("script", *it));
    for (int start : title) want.push_back(At("title", start));
    EXPECT_EQ(want, mLog.Drawn());
}

TEST_F(KVPrintScriptTest, ThePagesThatOddAndEvenSelectPrint) {
    struct Case {
        int which;
        std::vector<int> pages;
    };
    // As many paragraphs as make five pages.
    std::vector<int> starts;
    // How many paragraphs fill five pages depends on the layout, so the count is searched for:
    // 110, 114 and so on up to 198, stopping at the first script of exactly five pages. The
    // assertion below catches a search that found none.
    for (int paragraphs = 110; paragraphs < 200 && starts.size() != 5; paragraphs += 4)
        starts = FillScript(ActionPages(paragraphs), 1);
    ASSERT_EQ(5u, starts.size()) << "the fixture wants a five-page script";
    // The positions count from 0, so 0, 2, 4 are pages 1, 3, 5 and 1, 3 are pages 2 and 4.
    for (const Case& c : {Case{KVPrintPrefs::kOddPages, {0, 2, 4}}, Case{KVPrintPrefs::kEvenPages, {1, 3}}}) {
        // The log keeps growing from one job to the next, so the odd pages have to be cleared
        // before the even ones are compared.
        mLog.entries.clear();
        KVPrintPrefs::GetInstance().SetPrintWhichPages(c.which);
        ASSERT_TRUE(RunJob(false));
        std::vector<std::string> want;
        for (int page : c.pages) want.push_back(At("script", starts[static_cast<std::size_t>(page)]));
        EXPECT_EQ(want, mLog.Drawn()) << "which pages " << c.which;
    }
}

TEST_F(KVPrintScriptTest, ProgressCountsTheTitlePagesAsOneStep) {
    const std::vector<int> starts = FillScript(ActionPages(120), 3);
    FillTitlePage(80, 2);
    ASSERT_TRUE(RunJob(true));
    // However many title pages there are, they add one step: three script pages with two title
    // pages make four steps, reported as 1, 2, 3, 4.
    const int steps = static_cast<int>(starts.size()) + 1;
    EXPECT_EQ(steps, mProgress.total);
    std::vector<int> want;
    for (int step = 1; step <= steps; ++step) want.push_back(step);
    EXPECT_EQ(want, mProgress.values);
    EXPECT_TRUE(mProgress.stopped);
}

TEST_F(KVPrintScriptTest, BackwardsTheTitlePagesTakeNoStepOfTheirOwn) {
    KVPrintPrefs::GetInstance().SetPrintBackwards(true);
    const std::vector<int> starts = FillScript(ActionPages(120), 3);
    FillTitlePage(10, 1);
    ASSERT_TRUE(RunJob(true));
    // The total still has room for the title pages, but the last value reported is that of the
    // last script page: with three script pages, a total of 4 and a final value of 3.
    EXPECT_EQ(static_cast<int>(starts.size()) + 1, mProgress.total);
    EXPECT_EQ(static_cast<int>(starts.size()), mProgress.values.back());
}

// Before, a job with every page filtered away still began a document and printed the title page.
TEST_F(KVPrintScriptTest, NoPageLeftMeansNoDocumentNoTitlePageAndNoProgress) {
    // The script is all Action and has no cue, so nobody speaks on any page and the filter leaves
    // nothing to print.
    KVPrintPrefs::GetInstance().SetPrintCharacterSides("BOB");
    FillScript(ActionPages(120), 3);
    FillTitlePage(10, 1);
    EXPECT_FALSE(RunJob(true));
    EXPECT_TRUE(mLog.entries.empty());
    // A total of -1 means the progress was never started. The job answers false but reports
    // nothing, which sets an empty selection apart from a printing error.
    EXPECT_EQ(-1, mProgress.total);
    EXPECT_TRUE(mReports.empty());
}

// Before, a context that could not begin was answered as printed, and nobody was told.
TEST_F(KVPrintScriptTest, AContextThatCannotBeginIsToldAndAnsweredFalse) {
    // Makes the recording context refuse to begin, the one failure here that comes before any page
    // is drawn.
    mLog.beginSucceeds = false;
    FillScript(ActionPages(10), 1);
    EXPECT_FALSE(RunJob(false));
    EXPECT_EQ(std::vector<std::string>{KVPrintErrorReporter::kUnknownPrintingError}, mReports);
    EXPECT_TRUE(mLog.Drawn().empty());
}

// Before, a range with a typo printed the pages read before it ("1-3,x" printed 1 to 3).
TEST_F(KVPrintScriptTest, ARangeThatCannotBeReadIsShownAndPrintsNothing) {
    FillScript(ActionPages(120), 3);
    const std::string range = "1-3,x";
    // A navigator built over the same pages and range supplies the expected message, so the test
    // checks that the job passes the error on without fixing its wording.
    const KVPageNavigator pages(mText->GetPageCount(KVFolioText::PageLayout::kLayOut), false, range, *mText);
    if (pages.GetError().empty()) GTEST_SKIP() << "the page navigator does not read ranges yet";
    EXPECT_FALSE(RunJob(false, range));
    EXPECT_EQ(std::vector<std::string>{pages.GetError()}, mReports);
    EXPECT_TRUE(mLog.entries.empty());
}

TEST_F(KVPrintScriptTest, CharacterSidesKeepTheSpeechUnderAnExtendedCueAndSkipMentionsInAction) {
    // Every Action paragraph names JOHN, so a filter that merely searched the page text would keep
    // all the pages. The one cue is added at the end, in lower case and with an extension, and
    // only the last page may print.
    std::vector<SCParagraph> paragraphs = ActionPages(120, "JOHN waits by the door.");
    paragraphs.push_back({"john (V.O.)", C});
    paragraphs.push_back({"I'm here.", D});
    const std::vector<int> starts = FillScript(paragraphs, 3);
    KVPrintPrefs::GetInstance().SetPrintCharacterSides("JOHN");
    ASSERT_TRUE(RunJob(false));
    EXPECT_EQ(std::vector<std::string>{At("script", starts.back())}, mLog.Drawn());
}

TEST_F(KVPrintScriptTest, ThePagesPrintWithNotesOmittedScenesAndAltsHiddenAndAllComesBackAfterAFailure) {
    (*mValues)[KVPreferenceNames::kAltsShown] = true;
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    const std::vector<int> starts = FillScript(ActionPages(120), 3);
    std::vector<std::string> seen;
    // The hook runs while a page is being printed, which is the only time the job's temporary
    // state can be seen. `alts` starts as true, so a preference that could not be read would show
    // up as "alts shown" and fail the comparison.
    mLog.onPage = [&](KVFolioText&, int offset) {
        bool alts = true;
        KVPreferences().GetBool(KVPreferenceNames::kAltsShown, alts);
        seen.push_back(std::string(notes.IsHidden() ? "notes hidden" : "notes shown") +
                       (notes.AreOmittedScenesHidden() ? ", omitted hidden" : ", omitted shown") +
                       (alts ? ", alts shown" : ", alts hidden"));
        // Failing on the second page means one page has already printed normally, so two states
        // are recorded and the remaining pages never reach the hook.
        if (offset == starts[1]) throw std::runtime_error("the page cannot be laid out");
    };
    EXPECT_FALSE(RunJob(false));
    EXPECT_EQ(std::vector<std::string>(2, "notes hidden, omitted hidden, alts hidden"), seen);
    EXPECT_EQ(std::vector<std::string>{KVPrintErrorReporter::kUnknownPrintingError}, mReports);
    // The page that failed is closed and the document ended.
    EXPECT_EQ("end page", mLog.entries[mLog.entries.size() - 2]);
    EXPECT_EQ("end", mLog.entries.back());
    EXPECT_TRUE(mProgress.stopped);
    // Notes and omitted scenes were showing and alternates were on before the job, so these values
    // show that the state is put back on the failure path too.
    EXPECT_FALSE(notes.IsHidden());
    EXPECT_FALSE(notes.AreOmittedScenesHidden());
    EXPECT_TRUE((*mValues)[KVPreferenceNames::kAltsShown]);
}

TEST_F(KVPrintScriptTest, SwitchesThatWereOnStayOnAfterTheJob) {
    KVScriptNoteMgr& notes = mText->GetScriptNoteMgr();
    // The starting state is the opposite of the failure test above. A job that always ended by
    // showing notes and turning alternates on, instead of restoring what it found, would pass that
    // test and fail this one.
    notes.SetHidden(true);
    notes.SetOmittedScenesHidden(true);
    (*mValues)[KVPreferenceNames::kAltsShown] = false;
    FillScript(ActionPages(10), 1);
    ASSERT_TRUE(RunJob(false));
    EXPECT_TRUE(notes.IsHidden());
    EXPECT_TRUE(notes.AreOmittedScenesHidden());
    EXPECT_FALSE((*mValues)[KVPreferenceNames::kAltsShown]);
}

// Before, every job wrote the alternates preference twice (its file saved and synced each time),
// even with the alternates off.
TEST_F(KVPrintScriptTest, AJobWithTheAlternatesOffLeavesTheirPreferenceUnwritten) {
    // With the key removed, its presence after the job shows that something wrote it. The check
    // uses count because reading through operator[] would insert the key itself.
    mValues->erase(KVPreferenceNames::kAltsShown);
    FillScript(ActionPages(10), 1);
    ASSERT_TRUE(RunJob(false));
    EXPECT_EQ(0u, mValues->count(KVPreferenceNames::kAltsShown));
}

// The speakers the character-sides filter reads from a page of a real script.
TEST_F(KVPrintScriptTest, ASpeechIsSpokenByTheCueAboveItWithoutItsExtension) {
    FillScript({{"INT. HALL - NIGHT", SH},
                {"john (V.O.)", C},
                {"(quietly)", P},
                {"Hello.", D},
                {"JOHN leaves.", A},
                {"It's late.", D},
                {"MARY (CONT'D)", C},
                {"Go.", D}},
               1);
    // The five speakers come from the cues and the Dialogue. John's cue and "Hello." give "john"
    // twice, "It's late." gives the empty name, and Mary's cue and "Go." give "MARY" twice. The
    // heading, the parenthetical and the Action add no entry, and a name keeps the case it was
    // typed in.
    KVSPTextPageFacts facts(*mText);
    std::vector<std::string> speakers;
    for (const KVString& speaker : facts.GetSpeakers(0)) speakers.push_back(speaker.StdString());
    // The Dialogue after Action has no cue.
    EXPECT_EQ((std::vector<std::string>{"john", "john", "", "MARY", "MARY"}), speakers);
}

}  // namespace
