// Closing a document's window: a modified document asks first, a refusing document closes
// nothing, and the document's end is announced.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Document/KVDocumentDelegate.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "app/platform/Documents/KMDocumentController.h"
#include "app/platform/Documents/KMKorvelDocument.h"
#include "app/platform/Documents/KMSPDocument.h"
#include "app/platform/Documents/KMSaveChangesPrompt.h"
#include "app/platform/Windows/KMDocumentWindowController.h"
#include "app/platform/Windows/KMKorvelDocumentWindow.h"
#include "script/Document/KVSPDocument.h"
#include "tests/app/platform/Documents/APFakeDocumentFactory.h"
#include "tests/app/support/APDocumentEnvironment.h"
#include "tests/support/KVModalAnswer.h"
#include "tests/support/KVTestSupport.h"

namespace {

using Answer = KMSaveChangesPrompt::Answer;

// Answers as told and counts the questions and reports.
class FakePrompt : public KMSaveChangesPrompt {
public:
    explicit FakePrompt(Answer answer) : mAnswer(answer) {}
    // The name is kept before the fixed answer goes back, so the size of `asked` tells how often
    // the question came up, whatever the answer was.
    Answer AskToSave(const std::string& name) override {
        asked.push_back(name);
        return mAnswer;
    }
    void ReportSaveFailed(const std::string& name) override { reported.push_back(name); }

    std::vector<std::string> asked;
    std::vector<std::string> reported;

private:
    // Set once for the prompt's whole life, so a test that needs another answer installs a new
    // prompt.
    Answer mAnswer;
};

// A document delegate that may refuse the close.
class Delegate : public KVDocumentDelegate {
public:
    explicit Delegate(bool allowsClose) : mAllowsClose(allowsClose) {}
    void DocumentTitleChanged(KVDocument&, const std::string&) override {}
    // The one answer that varies between cases. With false the close stops before the save
    // question, so even a modified document leaves `asked` empty.
    bool CanCloseDocument(KVDocument&) override { return mAllowsClose; }
    void SetAllowWindowStateChange(bool) override {}
    bool AllowWindowStateChange(KVDocument&, const KVWindowState&) override { return true; }
    bool ShouldReportModified(KVDocument&) override { return true; }

private:
    bool mAllowsClose;
};

// GoogleTest builds a new fixture for each test, so the environment below is set up before a
// test's body runs and torn down after it.
class KMNSDocumentCloseTest : public ::testing::Test {
protected:
    apptest::DocumentEnvironment mEnvironment;
};

TEST_F(KMNSDocumentCloseTest, AModifiedDocumentAsksBeforeItsWindowCloses) {
    // The first five fields set a case up, the last three are what the close must lead to.
    struct Case {
        bool modified;
        bool delegateAllows;
        Answer answer;
        bool hasFile;
        bool writes;
        bool asked;
        bool closed;
        bool reported;
    };
    // In the first case the prompt would answer Cancel, yet the window is expected to close: an
    // unmodified document must not reach the question at all.
    const std::vector<Case> cases{
        {false, true, Answer::kCancel, false, false, false, true, false},
        {true, true, Answer::kDontSave, false, false, true, true, false},
        {true, true, Answer::kCancel, false, false, true, false, false},
        // Saving an untitled document asks for a file: cancelling that keeps it open, unreported.
        {true, true, Answer::kSave, false, true, true, false, false},
        // So does a refused write, reported.
        {true, true, Answer::kSave, true, false, true, false, true},
        {true, true, Answer::kSave, true, true, true, true, false},
        // A document that refuses to close asks nothing.
        {true, false, Answer::kDontSave, false, false, false, false, false},
        {false, false, Answer::kDontSave, false, false, false, false, false},
    };
    kvtest::TempDir folder;
    int index = 0;
    for (const Case& c : cases) {
        // The trace takes the index before it is raised and the file name below takes it after, so
        // a failure traced as 0 belongs to Script1.kvx, and one traced as 5 to Script6.kvx.
        SCOPED_TRACE(index++);
        auto factory = std::make_unique<apptest::FakeDocumentFactory>();
        // Left unset, the factory has no text to write, which is how a case makes the save fail.
        if (c.writes) factory->written = "<script saved/>";
        KMKorvelDocumentFactory::SetInstance(std::move(factory));
        auto owned = std::make_unique<FakePrompt>(c.answer);
        // The reference is taken before ownership moves to SetInstance, as `owned` is null
        // afterwards. It is used only within this pass, since the next one installs another
        // prompt.
        FakePrompt& prompt = *owned;
        KMSaveChangesPrompt::SetInstance(std::move(owned));
        KMKorvelDocument* document =
            KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kShown);
        const std::string path = folder.File("Script" + std::to_string(index) + ".kvx");
        // Without this the document stays untitled, and a Save answer has to go through the file
        // panel.
        if (c.hasFile) document->SetFileURL(path);
        KVDocument& core = *document->GetMacDocument()->GetCoreDocument();
        // The core document gets a plain pointer to this local, so both branches at the end of the
        // pass take it away again before the delegate goes out of scope.
        Delegate delegate(c.delegateAllows);
        core.SetDelegate(&delegate);
        core.SetModified(c.modified);
        KMKorvelDocumentWindow* window = document->GetFirstWindowController()->GetWindow();
        // Only the fourth case gets here. The answer has to be waiting before close() is called,
        // because the panel runs modally inside that call and would otherwise hold up the test.
        if (!c.hasFile && c.answer == Answer::kSave)
            kvtest::AnswerNextModal<QFileDialog>([](QFileDialog& panel) { panel.reject(); });
        window->close();
        EXPECT_EQ(c.asked ? 1u : 0u, prompt.asked.size());
        EXPECT_EQ(c.closed, document->IsClosed());
        EXPECT_EQ(c.closed, window->IsClosing());
        EXPECT_EQ(!c.closed, window->isVisible());
        EXPECT_EQ(c.reported ? 1u : 0u, prompt.reported.size());
        // True for the sixth case alone, with a file, a working write and the Save answer. Each
        // pass has its own file name, so a file from an earlier case cannot satisfy or spoil the
        // check.
        EXPECT_EQ(c.hasFile && c.writes && c.answer == Answer::kSave,
                  QFile::exists(QString::fromStdString(path)));
        if (!c.closed) {
            core.SetDelegate(nullptr);
            // A document that stayed open is closed here, so that it does not live on into the
            // next case.
            document->Close();
        } else {
            core.SetDelegate(nullptr);
        }
        // Comes last because the expectations above still read the document and its window after
        // the close.
        KMDocumentController::GetShared().DestroyRemoved();
    }
}

TEST_F(KMNSDocumentCloseTest, SavingRecordsTheSaveAndReportsARefusedWrite) {
    struct Case {
        bool hasFile;
        bool writes;
        bool saved;
        bool reported;
    };
    kvtest::TempDir folder;
    // An untitled document asks for a file first; the panel is cancelled here.
    for (const Case& c :
         {Case{false, true, false, false}, Case{true, false, false, true}, Case{true, true, true, false}}) {
        auto factory = std::make_unique<apptest::FakeDocumentFactory>();
        if (c.writes) factory->written = "<script saved/>";
        KMKorvelDocumentFactory::SetInstance(std::move(factory));
        auto owned = std::make_unique<FakePrompt>(Answer::kCancel);
        FakePrompt& prompt = *owned;
        // The prompt is here for its failure reports; how often it was asked is not checked in
        // this test.
        KMSaveChangesPrompt::SetInstance(std::move(owned));
        KMKorvelDocument* document =
            KMKorvelDocument::DocumentWithBlankScriptDoc(KMKorvelDocument::Show::kHidden);
        if (c.hasFile) document->SetFileURL(folder.File("Saved.kvx"));
        // Marked modified so that the flag can tell the outcome: a save that worked clears it, a
        // cancelled or refused one leaves it set.
        document->GetMacDocument()->GetCoreDocument()->SetModified(true);
        std::vector<std::string> events;
        // The sink writes into the local `events`, so the previous one is put back right after the
        // save. That also keeps anything recorded by the later Close out of the list.
        KVUsageAnalytics::Sink previous = KVUsageAnalytics::SetSink(
            [&events](const KVUsageAnalytics::Event& event) { events.push_back(event.name); });
        if (!c.hasFile) kvtest::AnswerNextModal<QFileDialog>([](QFileDialog& panel) { panel.reject(); });
        EXPECT_EQ(c.saved, document->SaveDocument());
        KVUsageAnalytics::SetSink(previous);
        // One event is expected in all three cases: the command is recorded even when the panel is
        // cancelled or the write refused.
        EXPECT_EQ(std::vector<std::string>{"Save"}, events);
        EXPECT_EQ(!c.saved, document->IsModified());
        EXPECT_EQ(c.reported ? 1u : 0u, prompt.reported.size());
        document->Close();
        KMDocumentController::GetShared().DestroyRemoved();
    }
}

TEST_F(KMNSDocumentCloseTest, TheEndOfADocumentIsAnnouncedWithItsTextDocument) {
    // Made before the document, so that a notice posted too early, during its construction or use,
    // would be seen by the check inside the block.
    apptest::NotificationRecorder recorder({KVFolioDocument::kDocumentClosed});
    const void* sender = nullptr;
    {
        KMSPDocument document;
        // The cast comes before the address is stored as void*, since a base part may lie at
        // another address than the whole object. After the block the pointer is only compared,
        // never followed.
        sender = static_cast<const KVFolioDocument*>(document.GetSPDocument());
        EXPECT_TRUE(recorder.GetPosts().empty());
    }
    using Post = apptest::NotificationRecorder::Post;
    EXPECT_EQ((std::vector<Post>{{KVFolioDocument::kDocumentClosed, sender}}), recorder.GetPosts());
}

// Before, the close question and the failed-save alert had no window title.
TEST(KMSaveChangesPromptTest, TheQuestionAndTheFailureNameTheApplication) {
    std::vector<QString> titles;
    // Set up before the question is asked, as AskToSave returns only once its box is answered.
    // Clicking the box's own Cancel button also tests that the button is turned into the matching
    // answer.
    kvtest::AnswerNextModal<QMessageBox>([&titles](QMessageBox& box) {
        titles.push_back(box.windowTitle());
        box.button(QMessageBox::Cancel)->click();
    });
    // Needs the prompt that shows real message boxes: a FakePrompt would answer without one, and
    // `titles` would stay empty.
    EXPECT_EQ(Answer::kCancel, KMSaveChangesPrompt::GetInstance().AskToSave("Pilot"));
    kvtest::AnswerNextModal<QMessageBox>([&titles](QMessageBox& box) {
        titles.push_back(box.windowTitle());
        box.accept();
    });
    KMSaveChangesPrompt::GetInstance().ReportSaveFailed("Pilot");
    EXPECT_EQ((std::vector<QString>{QStringLiteral("Korvel"), QStringLiteral("Korvel")}), titles);
}

}  // namespace
