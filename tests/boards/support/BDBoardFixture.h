#pragma once
// The boards' tests' fixture: scripts that own their story map and beat board, a delegate that
// records what a board tells it, and a recorder of the beat status messages.

#include <memory>
#include <string>
#include <vector>

#include "Common/Notify/KVObserver.h"
#include "boards/Canvas/KVDisplayBoardDelegate.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "tests/script/support/SCScriptFixture.h"

class KVBeatDisplayBoard;
class KVScript;
class KVStoryMapDisplayBoard;

namespace boardtest {

// Records every announcement as one line ("select <n>", "zoom 150 from 100"), item ids by the
// number the fixture gave them; answers the queries with what it is set to.
class BDRecordingDelegate : public KVDisplayBoardDelegate {
public:
    std::vector<std::string> calls;
    std::function<std::string(const KVUUID&)> name = [](const KVUUID& id) { return KVUUID::ToString(id); };
    bool allowDrag = true;
    bool active = false;
    KVGenericPoint<int> scrollOrigin;
    KVGenericRect<int> visibleArea;

    void PushListItemToBack(KVDisplayBoard&, const KVUUID& id) override {
        calls.push_back("back " + name(id));
    }
    void PushListItemToFront(KVDisplayBoard&, const KVUUID& id) override {
        calls.push_back("front " + name(id));
    }
    void SelectItem(KVDisplayBoard&, const KVUUID& id) override { calls.push_back("select " + name(id)); }
    void UnSelectItem(KVDisplayBoard&, const KVUUID& id) override { calls.push_back("unselect " + name(id)); }
    void UpdateItem(KVDisplayBoard&, const KVUUID& id) override { calls.push_back("update " + name(id)); }
    void AddItem(KVDisplayBoard&, const KVUUID& id) override { calls.push_back("add " + name(id)); }
    void RemoveItem(KVDisplayBoard&, const KVUUID& id) override { calls.push_back("remove " + name(id)); }
    void ScrollBy(KVDisplayBoard&, const KVGenericPoint<int>& p, void*, bool) override;
    void SetDisplayArea(KVDisplayBoard&, const KVGenericRect<int>& r) override;
    bool DragSelected(KVDisplayBoard&, const KVGenericPoint<int>&, const KVGenericPoint<int>&) override;
    void ZoomChanged(KVDisplayBoard&, double previous) override;
    void WillChangeZoom(KVDisplayBoard&, double next) override;
    void ThemeChanged(KVDisplayBoard&) override { calls.push_back("theme"); }
    void WillChangeFocusedItem(KVDisplayBoard&, const KVUUID&, const KVUUID& next) override;
    void DidChangeFocusedItem(KVDisplayBoard&, const KVUUID& now, const KVUUID&) override;
    Answer<KVGenericPoint<int>> GetActiveScrollPosition(KVDisplayBoard&) override {
        return {active, scrollOrigin};
    }
    void SetActiveScrollPosition(KVDisplayBoard&, const KVGenericPoint<int>& p) override;
    Answer<KVGenericRect<int>> GetActiveVisibleArea(KVDisplayBoard&) override {
        return {active, visibleArea};
    }
    void WillInitFromScript(KVDisplayBoard&, KVScript&) override { calls.push_back("will init"); }
    void DidInitFromScript(KVDisplayBoard&, KVScript&) override { calls.push_back("did init"); }
    void EditItemAtPoint(KVDisplayBoard&, const KVGenericPoint<int>&, const KVUUID& id) override {
        calls.push_back("edit " + name(id));
    }
};

// Records the status texts of "Beat Status Changed" and the names of "Update Boards" messages.
class BDMessageRecorder : public KVObserver {
public:
    BDMessageRecorder();
    ~BDMessageRecorder() override;
    void Notify(const KVNotification& notification) override;
    std::vector<std::string> messages;
};

// The boards' parts, installed for the test.
class BDPartsFactory : public KVScriptPartsFactory {
public:
    KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) override;
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText&) override { return nullptr; }
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText&) override { return nullptr; }
    KVDisplayBoardOperations* GetBoardOperations() override;
};

class BDBoardFixture : public ScriptTesting::SCScriptFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A script with its boards, loaded (its boards filled).
    std::unique_ptr<KVScript> MakeLoadedScript();
    static KVBeatDisplayBoard& BeatBoardOf(KVScript& script);
    static KVStoryMapDisplayBoard& StoryMapOf(KVScript& script);

private:
    std::unique_ptr<KVScriptPartsFactoryScope> mParts;
};

}  // namespace boardtest
