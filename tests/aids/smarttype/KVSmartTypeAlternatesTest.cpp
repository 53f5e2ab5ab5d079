// The list of a paragraph's versions in the SmartType window: numbered rows in the paragraph's
// order, the shown version selected; Return or a click shows the chosen version, any other key
// drops the list.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Events/KVKey.h"
#include "Common/Events/KVKeyEvent.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Text/KVAltManager.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/smarttype/KVSmartTypeMgrImp.h"
#include "aids/smarttype/KVSmartTypeWindow.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Paragraphs/KVAltsListRequest.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVTextKeyEvent.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace {

using namespace ScriptTesting::ElementShorthands;
using Strings = std::vector<std::string>;
using Mode = KVSmartTypeMode;

constexpr int kLine = 5;  // "I stay." after "JOHN\r"

class SmartTypeAlternatesTest : public ScriptTesting::SCOpenScriptFixture {
protected:
    void SetUp() override {
        SCOpenScriptFixture::SetUp();
        ScriptTesting::FillParagraphs(*mScript, {{"JOHN", C}, {"I stay.", D}, {"He leaves.", A}});
        mPreviousSink = KVUsageAnalytics::SetSink(
            [this](const KVUsageAnalytics::Event& event) { mEvents.push_back(event.name); });
    }
    void TearDown() override {
        KVUsageAnalytics::SetSink(std::move(mPreviousSink));
        SCOpenScriptFixture::TearDown();
    }

    KVSPParagraphRun& Line() {
        KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
        if (!runs.GetRunAt(KVPositionSpec(kLine))) runs.SetRunAt(KVSPParagraphRun(), kLine);
        return *runs.GetRunAt(KVPositionSpec(kLine));
    }
    void GiveAlternates(const Strings& texts) {
        std::vector<int> ids;
        for (const std::string& content : texts) {
            auto version = std::make_shared<KVFolioText>();
            version->SetText(KVString(content), KVRangeSpec(0, 0));
            ids.push_back(mText->GetTextData().GetAltManager().AddAlt(version));
        }
        Line().SetAltIDs(ids);
        Line().SetCurrentAlt(0);
    }
    std::string Shown() {
        return mText->GetText(KVRangeSpec(KVAltCommands::GetAltRange(Line(), *mText)), false, false)
            .ToStdString();
    }
    // The list as the paragraph's controls ask for it.
    void ShowList() {
        const KVAltsListRequest list = Line().MakeAltsList(*mText);
        mText->SetSelection(KVRangeSpec(kLine), KVFolioText::CaretDisplay::kHidden);
        mManager.ShowAltsList(*mText, list);
    }
    KVTextKeyEvent& Event(const KVKey& key) {
        mReceived = std::make_unique<KVKeyEvent>(key);
        mEvent = std::make_unique<KVTextKeyEvent>(
            *mReceived, mText->GetElementAt(KVRangeSpec(mText->GetSelection().start)), *mText);
        return *mEvent;
    }
    Strings Rows() { return mManager.GetWindow().GetRowTexts(); }

    KVSmartTypeMgrImp mManager{KVSmartTypeMgrImp::Settings{}};
    KVUsageAnalytics::Sink mPreviousSink;
    Strings mEvents;
    std::unique_ptr<KVKeyEvent> mReceived;
    std::unique_ptr<KVTextKeyEvent> mEvent;
};

TEST_F(SmartTypeAlternatesTest, TheVersionsAreListedNumberedWithTheShownOneSelected) {
    GiveAlternates({"I go.", "I run."});
    Line().SetCurrentAlt(1);
    ShowList();
    KVSmartTypeWindow& window = mManager.GetWindow();
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(mManager.GetMode(), Mode::kAlternatesChoice);
    EXPECT_EQ(window.GetTitle(), "Current Alts");
    EXPECT_EQ(window.GetBadgeImage(), 4);
    EXPECT_EQ(Rows(), (Strings{"I go.", "I stay.", "I run."}));
    EXPECT_EQ(window.GetSelectedRow(), 1);
}

TEST_F(SmartTypeAlternatesTest, DownAndReturnShowTheNextVersionAsOneUndoStep) {
    GiveAlternates({"I go.", "I run."});
    ShowList();
    ASSERT_EQ(Rows(), (Strings{"I stay.", "I go.", "I run."}));
    mManager.HandleListKey(Event(KVKey(KVKey::kDownArrow)));
    mManager.HandleListKey(Event(KVKey(KVKey::kDownArrow)));
    EXPECT_TRUE(mManager.HandleKey(Event(KVKey(KVKey::kEnter))));
    EXPECT_EQ(Shown(), "I run.");
    EXPECT_EQ(mManager.GetMode(), Mode::kIdle);
    EXPECT_FALSE(mManager.GetWindow().IsVisible());
    EXPECT_EQ(mManager.GetWindow().GetBadgeImage(), KVSmartTypeWindow::kNoBadge);
    EXPECT_EQ(mEvents.back(), "ClkAltinTable");
    mDocument->Undo();
    EXPECT_EQ(Shown(), "I stay.");
}

// Before, a chosen row was dropped: the paragraph kept its version.
TEST_F(SmartTypeAlternatesTest, AClickedRowShowsItsVersion) {
    GiveAlternates({"I go.", "I run."});
    ShowList();
    mManager.GetWindow().ClickRow(1);
    EXPECT_EQ(Shown(), "I go.");
}

// A version whose text went missing has no row: the rows after it still show their own version
// (a row's number would show the one before it).
TEST_F(SmartTypeAlternatesTest, RowsAfterAMissingVersionChooseTheirOwn) {
    GiveAlternates({"I go.", "I hide.", "I run."});
    mText->GetTextData().GetAltManager().RemoveAlt(Line().GetAltIDs()[1]);
    ShowList();
    ASSERT_EQ(Rows(), (Strings{"I stay.", "I go.", "I run."}));
    mManager.GetWindow().ClickRow(2);
    EXPECT_EQ(Shown(), "I run.");
}

// With the alphabetize setting the SmartType lists are sorted; the versions are not, since each
// number stands for its place (sorted, the chosen row showed another version).
TEST_F(SmartTypeAlternatesTest, VersionsKeepTheirOrderWhenListsAreAlphabetized) {
    KVSmartTypeMgrImp::Settings settings;
    settings.alphabetize = true;
    mManager.SetSettings(settings);
    GiveAlternates({"Zed waits.", "A bird sings."});
    ShowList();
    EXPECT_EQ(Rows(), (Strings{"I stay.", "Zed waits.", "A bird sings."}));
    mManager.GetWindow().ClickRow(1);
    EXPECT_EQ(Shown(), "Zed waits.");
}

// Each row: the key offered while the versions show; whether it is taken. Every one but Return
// drops the list and changes nothing.
TEST_F(SmartTypeAlternatesTest, OtherKeysDropTheList) {
    struct Case {
        const char* name;
        KVKey key;
        bool taken;
    };
    const Case cases[] = {
        {"Delete", KVKey(KVKey::kDelete), true},
        {"a letter", KVKey(U'x', 0), false},
        {"Escape", KVKey(KVKey::kEsc), false},
    };
    GiveAlternates({"I go."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowList();
        mManager.HandleListKey(Event(KVKey(KVKey::kDownArrow)));
        EXPECT_EQ(mManager.HandleKey(Event(c.key)), c.taken);
        EXPECT_EQ(mManager.GetMode(), Mode::kIdle);
        EXPECT_FALSE(mManager.GetWindow().IsVisible());
        EXPECT_EQ(Shown(), "I stay.");
    }
}

// The list placed over its paragraph is no size the writer gave the window: hiding it keeps the
// saved rectangle, while hiding a SmartType list keeps its frame.
TEST_F(SmartTypeAlternatesTest, OnlyTheSmartTypeListKeepsItsFrameWhenItHides) {
    KVSmartTypeMgrImp::Settings settings;
    settings.windowRect = {10, 20, 300, 180};
    mManager.SetSettings(settings);
    GiveAlternates({"I go."});
    ShowList();
    mManager.HandleKey(Event(KVKey(KVKey::kEsc)));
    EXPECT_EQ(mManager.GetSettings().windowRect, (KVGenericRect<int>{10, 20, 300, 180}));

    KVSmartTypeWindow& window = mManager.GetWindow();
    window.SetItems({KVSmartTypeListItem("HOUSE"), KVSmartTypeListItem("HILL")});
    window.ShowWithTitle("SmartType", true, KVSmartTypeWindow::Placement{{40, 50}, 30, {0, 0, 220, 160}, {}});
    const KVGenericRect<int> frame = window.GetFrame();
    window.HideAndReset();
    EXPECT_EQ(mManager.GetSettings().windowRect, frame);
    EXPECT_EQ(frame.height, 160);
}

}  // namespace
