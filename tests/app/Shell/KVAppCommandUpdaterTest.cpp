// The application's answers for the commands no window handles.
#include "app/Shell/KVAppCommandUpdater.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/Shell/KVFindDialog.h"
#include "app/Shell/KVKorvelApp.h"
#include "app/Shell/KVNavigator.h"
#include "navigator/Window/KVNavigatorWindow.h"

namespace {

// An item that remembers what validation set.
class RecordingItem : public KVCommandUIObjectImp {
public:
    explicit RecordingItem(std::int32_t tag) : mTag(tag) {}
    void SetTitle(const std::string& title) override { this->title = title; }
    std::string GetTitle() const override { return title.value_or(""); }
    void SetEnabled(bool enabled) override { this->enabled = enabled; }
    void SetState(int) override {}
    void SetMarked(bool) override {}
    std::int32_t GetTag() const override { return mTag; }

    std::optional<bool> enabled;
    std::optional<std::string> title;

private:
    std::int32_t mTag;
};

struct Answer {
    bool handled;
    std::optional<bool> enabled;  // none: left untouched
    std::optional<std::string> title;
};

Answer Validate(std::int32_t tag) {
    auto item = std::make_shared<RecordingItem>(tag);
    KVCommandUIObject command(item);
    const bool handled = KVAppCommandUpdater::Update(command);
    return {handled, item->enabled, item->title};
}

void ExpectAnswer(std::int32_t tag, const Answer& expected) {
    SCOPED_TRACE(tag);
    const Answer answer = Validate(tag);
    EXPECT_EQ(answer.handled, expected.handled);
    EXPECT_EQ(answer.enabled, expected.enabled);
    EXPECT_EQ(answer.title, expected.title);
}

class KVAppCommandUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override { mHadWindow = KVNavigatorSingleton::TryGetNavigatorWindow() != nullptr; }
    // A navigator window the test made (the program's parts an earlier test installed make one
    // on the first showing) goes as at the program's end: left hidden, its tables would go on
    // rebuilding, laying out the whole text, for every script a later test opens.
    void TearDown() override {
        if (mHadWindow)
            KVNavigator::GetNavigator().HideWindow();
        else
            KVNavigator::GetNavigator().DeleteWindow();
    }
    KVKorvelApp mApp;
    bool mHadWindow = false;
};

TEST_F(KVAppCommandUpdaterTest, AnswersByCommand) {
    for (std::int32_t tag : {1000, 1650, 1652, 1656, 1657, 1661, 1663, 1753, 1776})
        ExpectAnswer(tag, {true, true, {}});
    // Opening a file is the application's.
    ExpectAnswer(KVAppCommandUpdater::kOpenDocument, {true, true, {}});
    // No sample is installed: the sample items are answered, disabled.
    for (std::int32_t tag : {1784, 1785, 1786}) ExpectAnswer(tag, {true, false, {}});
    // The navigator's tabs, always available.
    for (std::int32_t tag : {1470, 1471, 1472, 1473}) ExpectAnswer(tag, {true, true, {}});
    // Features that are not there yet are answered as unavailable.
    ExpectAnswer(1410, {true, false, {}});
    // The story map is shown: its item offers to hide it.
    ExpectAnswer(1441, {true, true, "Hide Story &Map"});
    // Anything else is left to the rest of the validation.
    for (std::int32_t tag : {5, 1403, 1440, 0, -6}) ExpectAnswer(tag, {false, {}, {}});
}

TEST_F(KVAppCommandUpdaterTest, FindNextAndFindPreviousNeedASearchText) {
    for (std::int32_t tag : {1401, 1402}) {
        SCOPED_TRACE(tag);
        mApp.SetFindDialog(nullptr);
        ExpectAnswer(tag, {true, false, {}});  // no find dialog
        mApp.SetFindDialog(std::make_unique<KVFindDialog>());
        ExpectAnswer(tag, {true, false, {}});
        mApp.GetFindDialog()->SetSearchText("BOB");
        ExpectAnswer(tag, {true, true, {}});
    }
}

TEST_F(KVAppCommandUpdaterTest, TheNavigatorCommandIsTitledByTheNavigatorsVisibility) {
    KVNavigator::GetNavigator().HideWindow();
    ExpectAnswer(1439, {true, true, "Show Navigator"});
    KVNavigator::GetNavigator().ShowWindow();
    ExpectAnswer(1439, {true, true, "Hide Navigator"});
}

}  // namespace
