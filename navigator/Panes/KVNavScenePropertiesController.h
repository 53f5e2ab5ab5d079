#pragma once
// KVNavScenePropertiesController: the model of the scene-properties pane of the Scenes tab.

#include <functional>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVObserver.h"
#include "Common/Strings/KVAttributedString.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "navigator/Panes/KVNavObservingPaneController.h"
#include "script/Undo/KVSceneDataUndo.h"

// Shows the current scene's title, summary, colour and heading, or the shared colour of several
// selected scenes, and writes changed values back as undoable edits (1013 title, 1014 summary,
// 1015 colour) announced with "scene properties changed" (data: the heading's offset when one
// scene is selected). Follows "Navigator Selected Scene" and the active script pane. The controls
// are the platform's: the model keeps their values and states, a view subclass overrides the
// control operations to show them. Main thread only.
class KVNavScenePropertiesController : public KVNavObservingPaneController {
public:
    // The heading shown while several scenes are selected.
    static constexpr const char* kSeveralScenesText = "Multiple scenes selected";

    KVNavScenePropertiesController() = default;
    KVNavScenePropertiesController(const KVNavScenePropertiesController&) = delete;
    KVNavScenePropertiesController& operator=(const KVNavScenePropertiesController&) = delete;
    ~KVNavScenePropertiesController() override;

    // ---- the navigator's calls ----
    void RefreshData() override;
    void CommitEdits() override;
    void EditLostFocus() override { CommitEdits(); }
    void PaneDeactivated(KVScriptPaneInterface* pane) override { ApplyChanges(pane); }
    void ScriptChanged() override;
    bool RefreshesOnScriptChanged() const override { return true; }
    int GetSceneIndexForPane(KVScriptPaneInterface* pane) override;
    void PaneActivated(KVScriptPaneInterface* pane) override;
    void Notify(const KVNotification& notification) override;

    // The writer opened the colour panel from this pane: the next colour message it sends back
    // applies to the scenes (once).
    void RequestColor() { mColorRequested = true; }
    // Writes the controls' values to the pane's scenes; nothing without a pane.
    void ApplyChanges(KVScriptPaneInterface* pane);
    int GetSceneIndex() const { return mSceneIndex; }
    void SetSceneIndex(int index);

    // ---- controls (a view overrides these to show them; call the base) ----
    virtual std::string GetTitleText() const { return mTitle; }
    virtual void SetTitleText(const std::string& text) { mTitle = text; }
    // The index in the colour menu's colours, their count for the custom entry, -1 for none.
    virtual int GetSelectedColorIndex() const { return mColorIndex; }
    virtual void SelectColorIndex(int index) { mColorIndex = index; }
    virtual KVAttributedString GetSummary() const { return mSummary; }
    virtual void SetSummaryText(const KVAttributedString& text) { mSummary = text; }
    virtual std::string GetHeadingText() const { return mHeading; }
    virtual void SetHeadingText(const std::string& text) { mHeading = text; }
    virtual void SetTitleEnabled(bool enabled) { mTitleEnabled = enabled; }
    virtual void SetSummaryEnabled(bool enabled) { mSummaryEnabled = enabled; }
    virtual void SetColorEnabled(bool enabled) { mColorEnabled = enabled; }
    virtual void SetHeadingEnabled(bool enabled) { mHeadingEnabled = enabled; }
    bool IsTitleEnabled() const { return mTitleEnabled; }
    bool IsSummaryEnabled() const { return mSummaryEnabled; }
    bool IsColorEnabled() const { return mColorEnabled; }
    bool IsHeadingEnabled() const { return mHeadingEnabled; }
    // Selects the colour's entry (the custom entry for another colour) and keeps the colour.
    void SetColor(const KVColor& color);
    // The selected entry's colour; the kept custom colour for the custom entry or none.
    KVColor GetColor() const;

    static KVColor GetMenuColor(int index);
    static int GetCustomColorIndex();

protected:
    std::vector<const char*> GetObservedNames() const override;

private:
    // The current scene of the active script pane; an invalid scene without one.
    KVScene GetCurrentScene();
    bool ApplyTitle(KVScriptPaneInterface& pane, const std::vector<KVScene>& selected);
    bool ApplyColor(KVScriptPaneInterface& pane, const std::vector<KVScene>& selected);
    bool ApplySummary(KVScriptPaneInterface& pane, const std::vector<KVScene>& selected);
    // An edit of one field of the current scene, with one scene selected or a current one:
    // unless `holds` says the scene has the value already, records the usage event and the undo
    // step of the action and has `set` give the scene the value; true when it did.
    bool ApplyToCurrentScene(KVScriptPaneInterface& pane, const std::vector<KVScene>& selected,
                             const char* event, int action, const std::function<bool(const KVScene&)>& holds,
                             const std::function<void(const KVScene&)>& set);
    // The scenes an edit of one field covers: the selected ones, or the current scene alone.
    std::vector<KVScene> EditedScenes(const std::vector<KVScene>& selected);

    int mSceneIndex = 0;
    KVColor mCustomColor{0, 0, 0};
    bool mColorRequested = false;

    std::string mTitle;
    int mColorIndex = -1;
    KVAttributedString mSummary;
    std::string mHeading;
    bool mTitleEnabled = false;
    bool mSummaryEnabled = false;
    bool mColorEnabled = false;
    bool mHeadingEnabled = false;
};
