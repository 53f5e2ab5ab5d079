// Tests of the modal dialog holders: texts put into the window, ownership and forwarding.

#include <gtest/gtest.h>

#include "Common/Core/KVException.h"
#include "Common/Document/KVAskBeforeAutosaveDialog.h"
#include "Common/Document/KVAutoSaveDialogFactory.h"
#include "Common/UI/KVChooseDirectoryDialog.h"

namespace {

// Records which text setters ran, in order.
class RecordingDialog : public KVAskBeforeAutosaveDlgImp {
public:
    RecordingDialog(std::vector<std::string>& calls, const std::string& message, const std::string& title,
                    const std::string& save)
        : KVAskBeforeAutosaveDlgImp(message, title, save), mCalls(calls) {}
    ~RecordingDialog() override { mCalls.push_back("deleted"); }
    int DoModal() override {
        SetTurnAutoSaveOff(true);
        return kDontSave;
    }
    void SetTitle() override { mCalls.push_back("title " + GetTitle()); }
    void SetMessage() override { mCalls.push_back("message " + GetMessage()); }
    void SetSaveButtonTitle() override { mCalls.push_back("save " + GetSaveButtonTitle()); }

private:
    std::vector<std::string>& mCalls;
};

// A chooser that answers as scripted and records the calls it gets.
class ScriptedChooser : public KVChooseDirectoryDialogImp {
public:
    ScriptedChooser(int answer, std::vector<std::string>& calls) : mAnswer(answer), mCalls(calls) {}
    ~ScriptedChooser() override { mCalls.push_back("deleted"); }
    KVDirectory GetDirectory() override {
        mCalls.push_back("get");
        throw KVException("no folders in this test", 7);  // keeps the test free of a file system
    }
    int DoModal() override {
        mCalls.push_back("run");
        return mAnswer;
    }

private:
    int mAnswer;
    std::vector<std::string>& mCalls;
};

class RecordingFactory : public KVAutoSaveDialogFactory {
public:
    explicit RecordingFactory(std::vector<std::string>& calls) : mCalls(calls) {}
    std::unique_ptr<KVAskBeforeAutosaveDlgImp> CreateAskBeforeAutosaveDialog(
        const std::string& message, const std::string& title, const std::string& save) override {
        auto dialog = std::make_unique<RecordingDialog>(mCalls, message, title, save);
        dialog->ApplyTexts();
        return dialog;
    }
    std::unique_ptr<KVChooseDirectoryDialogImp> CreateChooseDirectoryDialog(
        const KVDirectorySpec&, const std::string& title) override {
        mCalls.push_back("chooser " + title);
        if (title == "none") return nullptr;
        return std::make_unique<ScriptedChooser>(KVChooseDirectoryDialogImp::kCancelled, mCalls);
    }

private:
    std::vector<std::string>& mCalls;
};

class ModalDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        KVAutoSaveDialogFactory::SetInstance(std::make_unique<RecordingFactory>(mCalls));
    }
    void TearDown() override { KVAutoSaveDialogFactory::Reset(); }
    std::vector<std::string> mCalls;
};

TEST_F(ModalDialogTest, TextsGoToTheWindowAndAnEmptySaveTitleKeepsThePlatformOne) {
    struct Case {
        std::string save;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"Save All", {"title T", "message M", "save Save All", "deleted"}},
        {"", {"title T", "message M", "deleted"}},
    };
    for (const Case& c : cases) {
        mCalls.clear();
        { KVAskBeforeAutosaveDialog dialog("M", "T", c.save); }
        EXPECT_EQ(c.expected, mCalls);
    }
}

TEST_F(ModalDialogTest, FlagsAreReadableAfterTheRun) {
    KVAskBeforeAutosaveDialog dialog("M", "T", "");
    EXPECT_FALSE(dialog.GetDontAskAgain());
    EXPECT_FALSE(dialog.GetTurnAutoSaveOff());
    EXPECT_EQ(KVAskBeforeAutosaveDlgImp::kDontSave, dialog.GetImp()->DoModal());
    EXPECT_TRUE(dialog.GetTurnAutoSaveOff());
    EXPECT_FALSE(dialog.GetDontAskAgain());
}

TEST_F(ModalDialogTest, ChooserHolderForwardsAndDeletesItsImplementation) {
    {
        KVChooseDirectoryDialog chooser(KVDirectorySpec(), "Backup Folder");
        EXPECT_EQ(KVChooseDirectoryDialogImp::kCancelled, chooser.DoModal());
        EXPECT_THROW(chooser.GetDirectory(), KVException);
    }
    const std::vector<std::string> expected = {"chooser Backup Folder", "run", "get", "deleted"};
    EXPECT_EQ(expected, mCalls);
}

TEST_F(ModalDialogTest, MissingImplementationIsAnError) {
    EXPECT_THROW(KVChooseDirectoryDialog(KVDirectorySpec(), "none"), KVException);
    KVAutoSaveDialogFactory::Reset();
    EXPECT_THROW(KVAskBeforeAutosaveDialog("M", "T", ""), KVException);
}

}  // namespace
