#pragma once
// KVSplitView: the one or two panels of a script window, split side by side or stacked.

#include <cstdint>
#include <memory>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVSubject.h"
#include "script/Document/KVSplitViewState.h"

class KVCommandUIObject;
class KVSPWindow;
class KVSplitViewCommandFactory;
class KVView;

// Keeps the two panel views, the orientation (0 one panel, 1 stacked, 2 side by side), the divider
// position and which panel has the focus, and replaces, splits, unsplits and swaps panels; the
// platform half does it over its widgets. The split-view commands drive it through this interface
// and its own command factory. Main thread only.
class KVSplitView : public KVSubject {
public:
    static constexpr const char* kSplitViewChanged = "Split View Changed";
    static constexpr const char* kSwitchPanelType = "switch panel type";
    static constexpr const char* kPaneActivated = KVNotificationNames::kPaneActivated;
    // What GetAdjustedPosition takes off the divider position.
    static constexpr std::int16_t kDividerAllowance = 7;

    KVSplitView();
    ~KVSplitView() override;
    KVSplitView(const KVSplitView&) = delete;
    KVSplitView& operator=(const KVSplitView&) = delete;

    // Panel 1 and panel 2 (null when not split); the view with the focus (may be null).
    virtual KVView* GetFirstView() const = 0;
    virtual KVView* GetSecondView() const = 0;
    virtual KVView* GetActiveView() const = 0;
    // Gives the view the focus and posts "Pane Activated"; false for null.
    virtual bool ActivateView(KVView* view) = 0;
    // 2 when the second view has the focus, else 1.
    virtual int GetActivePanel() const = 0;
    // Panel 2 or (any other value) panel 1 shows a view of the kind in the mode. A panel already of
    // that kind only takes the mode, and the answer is false; so it is for a kind no view shows.
    virtual bool SetPanelType(int panel, int kind, std::int32_t mode) = 0;
    virtual int GetOrientation() const = 0;
    // Splits, re-orients or (0) unsplits keeping the panel with the focus.
    virtual void SetOrientation(int orientation) = 0;
    // Exchanges the two panels of a split view; the focus stays with its view.
    virtual void SwapPanels() = 0;
    // The first panel's extent along the split in pixels; 0 when not split.
    virtual std::int16_t GetPosition() const = 0;
    virtual std::int16_t GetAdjustedPosition() const;
    // The base throws std::logic_error "not implemented".
    virtual void SetPosition(std::int16_t position);
    // Lays the panels out as the valid state says and gives its active panel the focus (the
    // answer of that activation; false without an active panel); the state's lock flag goes to the
    // command factory.
    virtual bool RestoreState(const KVSplitViewState& state);

    // The view that has not the focus: the second when the first has it, else the first.
    KVView* GetInactiveView() const;
    bool IsSplit() const { return GetOrientation() != KVSplitViewState::kOnePanel; }
    void SetCommandsLocked(bool locked);
    KVSplitViewCommandFactory& GetCommandFactory() const { return *mCommandFactory; }
    // The layout as it is now (KVSplitViewState::OfLayout); all zero without a first view.
    KVSplitViewState GetState() const;

    // Runs the command of a split-view command id; false for an id the factory does not know.
    bool RunCommand(int commandID);
    // Lets the command of the item's tag update it; false (item untouched) for another tag.
    bool UpdateCommand(KVCommandUIObject& item);

    // The window whose panels these are (not owned; may be null).
    KVSPWindow* GetOwner() const { return mOwner; }
    void SetOwner(KVSPWindow* owner) { mOwner = owner; }
    // Expires when the split view is destroyed: undo records that outlive it hold this.
    std::weak_ptr<const void> GetLifetime() const { return mLifetime; }

    // The divider position a request means on an extent (pixels): a positive request as it is, a
    // negative one counted from the far edge, 0 the middle; 16-bit arithmetic.
    static std::int16_t ResolvePosition(std::int16_t requested, int extent);

private:
    std::unique_ptr<KVSplitViewCommandFactory> mCommandFactory;
    KVSPWindow* mOwner = nullptr;
    std::shared_ptr<const int> mLifetime = std::make_shared<const int>(0);
};
