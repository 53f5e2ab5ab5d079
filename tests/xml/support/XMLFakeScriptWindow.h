#pragma once
// A platform document with a script window of one or two panels, for the tests of what a file
// saves and restores of the window's layout.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "script/Document/KVSplitPanel.h"
#include "script/Document/KVSplitPanels.h"
#include "script/Document/KVSplitViewHost.h"
#include "script/Document/KVSplitViewState.h"
#include "script/Panes/KVOutlinePane.h"
#include "tests/Common/Document/KVDocumentTestSupport.h"
#include "tests/script/support/SCScenePaneHalf.h"

namespace xmltest {

// The outline pane of a scene panel; it moves to no scene.
class FakeOutlinePane : public ScriptTesting::SCScenePaneHalf<KVOutlinePane> {
public:
    FakeOutlinePane() : ScriptTesting::SCScenePaneHalf<KVOutlinePane>(nullptr, true, true, true) {}
    void RelayoutRows() override {}
};

// One panel: its kind and mode as set, its scroll origin, and an outline pane for a scene panel.
class FakePanel : public KVSplitPanel {
public:
    FakePanel(std::int16_t kind, std::int32_t mode);

    std::int16_t GetKind() const override { return mKind; }
    KVDisplayPane* GetDisplayPane() const override { return mOutline.get(); }
    std::int32_t GetDisplayMode() const override { return mMode; }
    KVGenericPoint<int> GetScrollOrigin() const override { return mOrigin; }
    void SetScrollOrigin(const KVGenericPoint<int>& origin) override { mOrigin = origin; }

    // Null unless the panel is a scene panel.
    FakeOutlinePane* GetOutline() const { return mOutline.get(); }

private:
    std::int16_t mKind;
    std::int32_t mMode;
    KVGenericPoint<int> mOrigin{0, 0};
    std::unique_ptr<FakeOutlinePane> mOutline;
};

// A platform document whose window lays out the states it is given as the script window does (a
// state it cannot show gives the default layout) and logs each layout change in `log` ("apply",
// "panel", "active" lines). Without a window (`hasWindow` false) it has no panels and answers the
// default state.
class FakeScriptWindow : public kvtest::FakePlatformDocument, public KVSplitViewHost, public KVSplitPanels {
public:
    FakeScriptWindow();

    // KVSplitViewHost
    KVSplitViewState GetSplitViewState() override;
    void ApplySplitViewState(const KVSplitViewState& state) override;
    KVSplitPanels* GetSplitPanels() override { return hasWindow ? this : nullptr; }

    // KVSplitPanels
    KVSplitPanel* GetPanel(int panel) const override;
    std::int16_t GetOrientation() const override { return mOrientation; }
    void SetPanel(int panel, std::int16_t kind, std::int32_t mode) override;
    void SetActivePanel(int panel) override;

    FakePanel* Panel(int panel) const { return static_cast<FakePanel*>(GetPanel(panel)); }
    // The layout as "orientation position active | kind mode [| kind mode]".
    std::string Describe() const;

    bool hasWindow = true;
    std::vector<std::string> layoutLog;

private:
    void LayOut(const KVSplitViewState& state);

    std::int16_t mOrientation = KVSplitViewState::kOnePanel;
    std::int16_t mPosition = 0;
    std::int16_t mActive = 1;
    std::array<std::unique_ptr<FakePanel>, 2> mPanels;
};

}  // namespace xmltest
