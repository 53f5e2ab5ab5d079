#pragma once
// Test doubles of the board item controls: an item with chosen control settings and states, a box
// that records what its controls tell it, and a script whose undo steps record their data.

#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoObject.h"
#include "Common/Undo/KVUndoable.h"
#include "app/platform/Controls/KMDisplayItemControl.h"
#include "app/platform/Controls/KMItemControlBox.h"
#include "script/Lists/KVAttributeControlSpec.h"
#include "script/Lists/KVItem.h"

namespace apptest {

class ControlledItem : public KVItem {
public:
    const KVAttributeControlSpec* GetControlSpec(const std::string& keyName) const override {
        const auto found = specs.find(keyName);
        return found == specs.end() ? nullptr : &found->second;
    }
    KVColor GetBackgroundColor() const override { return background; }
    KVColor GetItemColor() const override { return color; }
    bool IsDrawingSuppressed() const override { return suppressed; }
    bool HasEditFocus() const override { return editFocus; }
    bool IsSelected() const override { return selected; }
    void MarkChanged() override { ++changes; }

    std::map<std::string, KVAttributeControlSpec> specs;
    KVColor background = KVColor::White;
    KVColor color = KVColor::White;
    bool suppressed = false;
    bool editFocus = true;
    bool selected = true;
    int changes = 0;
};

// One undo step of the script: the data handed to it, by kind, in order.
class RecordedStep : public KVUndoObject {
public:
    explicit RecordedStep(int action) : action(action) {}
    // The item id (1051) is copied: its holder lives only as long as the call.
    void RecordChange(int kind, const void* data) override {
        changes.emplace_back(kind, data);
        if (kind == 1051 && data) itemID = *static_cast<const KVUUID*>(data);
    }
    bool IsEmpty() const override { return changes.empty(); }

    int action;
    std::vector<std::pair<int, const void*>> changes;
    KVUUID itemID = KVUUID::Nil();
};

class RecordingScript : public KVUndoable {
public:
    KVUndoMgr* GetUndoMgr() override { return &undo; }
    std::unique_ptr<KVUndoObject> CreateUndoObject(int action) override {
        return std::make_unique<RecordedStep>(action);
    }
    RecordedStep* TopStep() const { return dynamic_cast<RecordedStep*>(undo.GetTopUndo()); }

    KVUndoMgr undo;
};

// The item box: the controls' parent widget.
class RecordingBox : public QWidget, public KMItemControlBox {
public:
    // The clicks that reached the box.
    int presses = 0;

    struct Ended {
        KMDisplayItemControl* control;
        bool tabEnter;
        bool backtab;
        friend bool operator==(const Ended&, const Ended&) = default;
    };

    KVUndoable* GetScript() override { return hasScript ? &script : nullptr; }
    const void* GetScriptTextSender() override { return &textSender; }
    KVUUID GetID() const override { return id; }
    void PrepareUndoForItemControl(KMDisplayItemControl& control, KVUndoable& undoable) override {
        prepared.emplace_back(&control, &undoable);
    }
    void ControlBeganEditing(std::uint64_t controlID) override { began.push_back(controlID); }
    void ControlEndedEditing(KMDisplayItemControl& control, bool tabEnter, bool backtab) override {
        ended.push_back({&control, tabEnter, backtab});
    }

    RecordingScript script;
    bool hasScript = true;
    int textSender = 0;
    KVUUID id = KVUUID::Create();
    std::vector<std::pair<KMDisplayItemControl*, KVUndoable*>> prepared;
    std::vector<std::uint64_t> began;
    std::vector<Ended> ended;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

}  // namespace apptest
