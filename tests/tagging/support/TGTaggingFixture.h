#pragma once
// The tagging tests' fixture: scripts whose tag managers are the real ones, with the tagging hooks
// installed, alerts recorded, and helpers that write text and read tags back.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoObject.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "tagging/Manager/KVTagManager.h"
#include "tests/script/support/SCElementParagraphs.h"
#include "tests/script/support/SCScriptFixture.h"

namespace TaggingTesting {

// Makes only the tag managers (no boards, no macro handler).
class TGPartsFactory : public KVScriptPartsFactory {
public:
    KVDisplayBoardEntry CreateDisplayBoard(KVScript&, int) override { return {}; }
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) override;
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText&) override { return nullptr; }
    std::optional<std::set<KVUUID>> GetTagDefinitionIds(KVTagManager& manager, std::uint16_t number) override;
    void AddTag(KVTagManager& manager, const KVUUID& definition, const KVRangeSpec& range) override;
};

// An undo sink that keeps the action ids handed to it, in order.
class TGRecordingSink : public KVUndoObject {
public:
    TGRecordingSink() : KVUndoObject("recording") {}
    void RecordChange(int actionID, const void*) override { ids.push_back(actionID); }
    std::vector<int> ids;
};

// The number of every UTF-16 unit of a text, "." for untagged: tags up to 9 as digits, others
// as letters from "a" (10).
std::string NumbersOf(KVFolioText& text);

class TGTaggingFixture : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A script of the fixture's document with the real scene list and its own tag manager.
    std::unique_ptr<KVScript> MakeTaggedScript();
    KVTagManager& Manager() { return *mScript->GetTagManager(); }
    // Replaces the script's text with the paragraphs and rebuilds its scene list.
    void SetParagraphs(const std::vector<ScriptTesting::SCParagraph>& paragraphs);
    // A category "Props" and a tag of the name in it; answers the tag's id.
    KVUUID AddPropTag(const std::string& name);
    // The ids of the number's list.
    std::vector<KVUUID> IdsOf(std::uint16_t number) { return Manager().GetDefinitionIds(number); }
    std::uint16_t NumberAt(int offset);
    // A scene whose two speeches, ANN's and BOB's, are one dual-dialogue block at kDualBlockOffset;
    // false when the block was not made there.
    bool FillWithDualDialogue();
    static constexpr int kDualBlockOffset = 17;
    // One edit of text or tags over the range, each its own undo step: 0 pastes "x" at its start,
    // 1 deletes it, 2 untags it, 3 deletes a tag, 4 merges one tag into another, any other tags
    // it; the tags are picked as needed (a nil one does nothing). Answers what it did.
    std::string TagEditStep(int kind, const KVGenericRange<int>& range,
                            const std::function<KVUUID()>& pickTag);

    std::unique_ptr<KVScript> mScript;
    KVSPText* mText = nullptr;
    KVUUID mProps;
    std::vector<std::string> mAlerts;

private:
    std::unique_ptr<KVScriptPartsFactoryScope> mParts;
    KVDialogUtils::Presenter mPreviousPresenter;
};

}  // namespace TaggingTesting
