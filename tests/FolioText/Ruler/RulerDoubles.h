/*
 * Stands in for the view and the text around a ruler, so that tests can drive it with plain values
 * and read back what it did. The ruler asks the client for indents, stops, zoom and width, and a
 * drop comes back through SetParagraphDesc or SetTabStop, which change the same fields the next
 * update reads. Alongside, redraws, guide moves, reads and undo steps are counted or listed.
 * Nothing clears these records, so a test with several cases resets them itself.
 */
#pragma once
// A ruler over a made-up view and a client that keeps one paragraph's indents and tab stops, for
// the ruler's model tests.

#include <algorithm>
#include <memory>
#include <vector>

#include "Common/Notify/KVSubject.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Undo/KVUndoMgr.h"
#include "Common/Undo/KVUndoObject.h"
#include "Common/Undo/KVUndoable.h"
#include "FolioText/Ruler/KVRuler.h"
#include "FolioText/Ruler/KVRulerClient.h"

namespace FolioTesting {

// A view 700 pixels wide and 24 high at the origin; counts the redraws asked for.
class TestRuler : public KVRuler {
public:
    bool visible = true;
    int offset = 0;
    Rect rect{0, 0, 700, 24};
    int invalidations = 0;
    int rectInvalidations = 0;

    bool IsVisible() const override { return visible; }
    int GetOriginOffset() const override { return offset; }
    Rect GetRulerRect() const override { return rect; }
    void InvalidateRect(const Rect&) override { ++rectInvalidations; }
    void Invalidate() override { ++invalidations; }
    // With the default offset of 0 the guide positions a test sees are the ruler's own pixels.
    int ToViewX(int x) const override { return x + offset; }
    int Redraws() const { return invalidations + rectInvalidations; }
};

// Records the undo groups the ruler opens (their action ids) and keeps the closed ones.
class RecordingUndoable : public KVUndoable {
public:
    RecordingUndoable() { mManager.SetLimit(100); }
    KVUndoMgr* GetUndoMgr() override { return &mManager; }
    std::unique_ptr<KVUndoObject> CreateUndoObject(int actionID) override {
        opened.push_back(actionID);
        // The requested action is noted first, and the object is then made with no action, so a
        // test reads the kind of step from the list and not from the undo object.
        return KVUndoable::CreateUndoObject(kNoActionID);
    }
    std::vector<int> opened;

private:
    KVUndoMgr mManager;
};

// One paragraph: indents in points, its tab stops in points, sorted, a text area 612 pixels wide
// (8.5 inches at 100 %).
class TestClient : public KVRulerClient, public KVSubject {
public:
    int zoom = 1000;
    KVParagraphSpec spec{KVStyleSheetID(), 0, 72, 540, 0, 0, 0, false, 0};
    std::vector<KVStyleRunInfo> tabs;
    double spacing = 0.5;
    KVGenericRect<int> textArea{0, 0, 612, 792};
    bool readOnly = false;
    bool redrawAsked = false;

    std::vector<int> guides;
    int hides = 0;
    int specReads = 0;
    std::vector<int> doubleClicks;
    std::vector<KVParagraphDesc> descs;
    std::vector<KVStyleRunInfo> tabChanges;
    RecordingUndoable undoable;

    int GetZoomLevel() override { return zoom; }
    KVParagraphSpec GetParagraphSpec(const KVRangeSpec&) override {
        ++specReads;
        return spec;
    }
    void SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec&) override {
        descs.push_back(desc);
        // Only the values marked valid are taken over, so a drop that sets one indent leaves the
        // other two as they were.
        if (desc.IsLeftIndentValid()) spec.SetLeftIndent(desc.GetLeftIndent());
        if (desc.IsRightIndentValid()) spec.SetRightIndent(desc.GetRightIndent());
        if (desc.IsFirstIndentValid()) spec.SetFirstIndent(desc.GetFirstIndent());
    }
    KVGenericRect<int> GetTextWidth() override { return textArea; }
    std::vector<KVStyleRunInfo> GetTabStops(const KVRangeSpec&) override { return tabs; }
    void SetTabStop(const KVStyleRunInfo& tab, const KVRangeSpec&) override {
        tabChanges.push_back(tab);
        // Whatever stands at the position goes first, so a stop replaces one at the same place and
        // never doubles it. Type 0 then adds nothing, which makes it a removal.
        std::erase_if(tabs, [&](const KVStyleRunInfo& t) { return t.GetPosition() == tab.GetPosition(); });
        if (tab.GetType() != 0) tabs.push_back(tab);
        // Stops are added at the end, so the list is put back in order by position for tests that
        // compare it whole.
        std::sort(tabs.begin(), tabs.end(), [](const KVStyleRunInfo& a, const KVStyleRunInfo& b) {
            return a.GetPosition() < b.GetPosition();
        });
    }
    double GetDefaultTabSpacing(const KVRangeSpec&) override { return spacing; }
    void ShowGuide(int viewX) override { guides.push_back(viewX); }
    void HideGuide() override { ++hides; }
    KVMouseListener* OnDoubleClick(int area) override {
        doubleClicks.push_back(area);
        return nullptr;
    }
    bool IsRulerRedrawNeeded() override { return redrawAsked; }
    bool IsReadOnly() override { return readOnly; }
    const void* GetRulerSender() const override { return GetSubjectSender(); }
    const void* GetRulerTextSender() override { return nullptr; }
    KVUndoable* GetRulerUndoable() override { return &undoable; }
};

}  // namespace FolioTesting
