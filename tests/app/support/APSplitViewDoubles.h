#pragma once
// Test doubles of the split view: panel views that keep a kind and a mode, a split view that
// records what it is asked, and a script window over a given screenplay.

#include <memory>
#include <utility>
#include <vector>

#include "app/SplitView/KVSPWindow.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"

namespace apptest {

class FakeView : public KVView {
public:
    FakeView(int kind, std::int32_t mode) : kind(kind), mode(mode) {}
    int GetType() const override { return kind; }
    std::int32_t GetDisplayMode() const override { return mode; }
    void SetDisplayMode(std::int32_t value) override { mode = value; }
    void Activate() override { activations++; }
    bool IsActive() const override { return active; }
    void Refresh() override { refreshes++; }

    int kind;
    std::int32_t mode;
    bool active = false;
    int activations = 0;
    int refreshes = 0;
};

// Lays views out as it is told, without widgets: splitting adds a view of the first one's kind.
class FakeSplitView : public KVSplitView {
public:
    struct PanelCall {
        int panel, kind;
        std::int32_t mode;
        friend bool operator==(const PanelCall&, const PanelCall&) = default;
    };

    KVView* GetFirstView() const override { return first.get(); }
    KVView* GetSecondView() const override { return second.get(); }
    KVView* GetActiveView() const override { return second && second->active ? second.get() : first.get(); }
    bool ActivateView(KVView* view) override { return view != nullptr; }
    int GetActivePanel() const override { return second && second->active ? 2 : 1; }
    bool SetPanelType(int panel, int kind, std::int32_t mode) override {
        panelCalls.push_back({panel, kind, mode});
        std::unique_ptr<FakeView>& place = panel == 2 ? second : first;
        if (place && place->kind == kind) {
            place->mode = mode;
            return false;
        }
        if (kind != 1 && kind != 3 && kind != 5 && kind != 6) return false;
        const bool wasActive = place && place->active;
        place = std::make_unique<FakeView>(kind, mode);
        place->active = wasActive;
        return true;
    }
    int GetOrientation() const override { return orientation; }
    void SetOrientation(int value) override {
        orientationCalls.push_back(value);
        if (value == 0) second.reset();
        if (value != 0 && !second && first) second = std::make_unique<FakeView>(first->kind, first->mode);
        orientation = value;
    }
    void SwapPanels() override {
        ++swaps;
        std::swap(first, second);
    }
    std::int16_t GetPosition() const override { return orientation ? position : 0; }
    void SetPosition(std::int16_t value) override { position = value; }

    std::unique_ptr<FakeView> first;
    std::unique_ptr<FakeView> second;
    int orientation = 0;
    std::int16_t position = 0;
    std::vector<PanelCall> panelCalls;
    std::vector<int> orientationCalls;
    int swaps = 0;
};

// A script window over a screenplay (not owned), with the split view it is given.
class FakeSPWindow : public KVSPWindow {
public:
    explicit FakeSPWindow(KVSPDocument* document, std::unique_ptr<KVSplitView> splitView)
        : mDocument(document) {
        SetSplitView(std::move(splitView));
    }
    KVSPDocument* GetSPDocument() const override { return mDocument; }

private:
    KVSPDocument* mDocument;
};

}  // namespace apptest
