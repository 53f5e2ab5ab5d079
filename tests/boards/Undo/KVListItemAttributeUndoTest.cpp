// The undo of a card's text edit: each undo and redo runs the whole sequence (the edit's panel to
// the front, the board told before and after, the text put back); a removed card, a description
// without a panel and a panel that cannot come back still undo the text.
#include "boards/Undo/KVListItemAttributeUndo.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoScope.h"
#include "Common/Undo/KVUndoable.h"
#include "boards/Beat/KVBeatDisplayBoard.h"
#include "script/Lists/KVListItem.h"
#include "script/Script/KVScript.h"
#include "tests/boards/support/BDBoardFixture.h"

namespace {

using kv::board::undo::KVListItemAttributeDesc;

std::vector<std::string>* gLog = nullptr;

// A text edit's record: its own change swaps the text back, unless an installed action runs in
// its place (as a text's own record does).
class TextRecord : public KVUndoObject {
public:
    explicit TextRecord(std::string* text, std::string before = {})
        : KVUndoObject("Typing"), mText(text), mBefore(std::move(before)) {}
    std::unique_ptr<KVUndoObject> Undo() override {
        auto reverse = std::make_unique<TextRecord>(mText);
        if (mHasAction)
            RunAction(*reverse);
        else
            PerformUndo(*reverse);
        return reverse;
    }
    void SetAction(Action action) override {
        mHasAction = static_cast<bool>(action);
        KVUndoObject::SetAction(std::move(action));
    }
    void PerformUndo(KVUndoObject& reverse) override {
        gLog->push_back("text " + mBefore);
        static_cast<TextRecord&>(reverse).mBefore = *mText;
        *mText = mBefore;
    }
    bool IsEmpty() const override { return false; }
    bool CanCoalesce(int actionID, KVUndoable*) override { return actionID == 0; }

private:
    std::string* mText;
    std::string mBefore;
    bool mHasAction = false;
};

class EditedText : public KVUndoable {
public:
    KVUndoMgr* GetUndoMgr() override { return &manager; }
    void Type(const std::string& next) {
        const KVUndoScope scope(this, std::make_unique<TextRecord>(&text, text));
        text = next;
    }
    KVUndoMgr manager;
    std::string text;
};

class AttributeDelegate : public boardtest::BDRecordingDelegate {
public:
    void WillUndoItemAttribute(KVDisplayBoard&, const KVUUID&, const std::string& name) override {
        gLog->push_back("will " + name);
    }
    void DidUndoItemAttribute(KVDisplayBoard&, const KVUUID&, const std::string& name) override {
        gLog->push_back("did " + name);
    }
};

class KVListItemAttributeUndoTest : public boardtest::BDBoardFixture {
protected:
    void SetUp() override {
        BDBoardFixture::SetUp();
        gLog = &mLog;
        mScript = MakeLoadedScript();
        mBoard = &BeatBoardOf(*mScript);
        mDelegate = std::make_shared<AttributeDelegate>();
        mBoard->AddDelegate(mDelegate);
        mCard = mBoard->NewListItem({0, 0}, kBeatListItem);
        kv::board::undo::SetPanelActivator([this](std::uint16_t panel) {
            if (mPanelFails) throw std::runtime_error("Unexpected split state.");
            mLog.push_back("panel " + std::to_string(panel));
        });
    }
    void TearDown() override {
        kv::board::undo::SetPanelActivator(nullptr);
        mScript.reset();
        gLog = nullptr;
        BDBoardFixture::TearDown();
    }
    // "Old" typed over with "New" in the panel, the board's handler attached.
    void Edit(std::uint16_t panel) {
        mText.text = "Old";
        mText.Type("New");
        KVListItemAttributeDesc description;
        description.activePanel = panel;
        description.board = mBoard->weak_from_this();
        description.itemID = mCard;
        description.attribute = "Title";
        kv::board::undo::prepareUndoForListItemAttribute(description, mText);
        mLog.clear();
    }

    std::vector<std::string> mLog;
    std::unique_ptr<KVScript> mScript;
    KVBeatDisplayBoard* mBoard = nullptr;
    std::shared_ptr<AttributeDelegate> mDelegate;
    KVUUID mCard;
    EditedText mText;
    bool mPanelFails = false;
};

TEST_F(KVListItemAttributeUndoTest, UndoRedoUndoRunTheWholeSequenceEachTime) {
    Edit(2);
    ASSERT_EQ(1u, mText.manager.GetUndoCount());
    mText.manager.Undo();
    EXPECT_EQ("Old", mText.text);
    mText.manager.Redo();
    EXPECT_EQ("New", mText.text);
    mText.manager.Undo();
    EXPECT_EQ("Old", mText.text);
    std::vector<std::string> thrice;
    for (const std::string text : {"Old", "New", "Old"})
        for (const std::string& step :
             std::vector<std::string>{"panel 2", "will Title", "text " + text, "did Title"})
            thrice.push_back(step);
    EXPECT_EQ(thrice, mLog);
}

TEST_F(KVListItemAttributeUndoTest, WhatIsGoneIsSkippedAndTheTextStillGoesBack) {
    // Before, each of these raised out of the undo and left the text as edited.
    struct Case {
        const char* name;
        std::uint16_t panel;
        bool removeCard;
        bool panelFails;
        std::vector<std::string> log;
    };
    for (const Case& c : {Case{"no panel", 0, false, false, {"will Title", "text Old", "did Title"}},
                          Case{"card removed", 1, true, false, {"panel 1", "text Old"}},
                          Case{"panel gone", 2, false, true, {"will Title", "text Old", "did Title"}}}) {
        mPanelFails = c.panelFails;
        if (!mBoard->ContainsItem(mCard)) mCard = mBoard->NewListItem({0, 0}, kBeatListItem);
        Edit(c.panel);
        if (c.removeCard) mScript->DeleteListItem(mCard);
        mText.manager.Undo();
        EXPECT_EQ("Old", mText.text) << c.name;
        EXPECT_EQ(c.log, mLog) << c.name;
        EXPECT_TRUE(mText.manager.CanRedo()) << c.name;
    }
}

}  // namespace
