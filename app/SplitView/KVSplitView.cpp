/*
 * Holds the layout logic that is built on the virtual panel operations. RestoreState and GetState
 * convert between the panels and a KVSplitViewState, while RunCommand and UpdateCommand make a
 * fresh command from the factory for each call. The lock set here is read by the factory when it
 * makes a command, so it applies from the next one.
 */
#include "app/SplitView/KVSplitView.h"

#include <stdexcept>

#include "Common/UI/KVCommand.h"
#include "Common/UI/KVCommandUIObject.h"
#include "app/SplitView/KVSplitViewCommandFactory.h"
#include "app/SplitView/KVView.h"

KVSplitView::KVSplitView() : mCommandFactory(std::make_unique<KVSplitViewCommandFactory>()) {}

// Defined here, where KVSplitViewCommandFactory is complete, as unique_ptr needs for deleting it.
KVSplitView::~KVSplitView() = default;

std::int16_t KVSplitView::GetAdjustedPosition() const {
    return static_cast<std::int16_t>(GetPosition() - kDividerAllowance);
}

// RestoreState calls SetPosition unconditionally, so a subclass has to override it before states
// can be restored.
void KVSplitView::SetPosition(std::int16_t) {
    throw std::logic_error("not implemented");
}

// The panels come before the position, so that a split view without panels yet (a new window)
// is split when its divider is placed.
bool KVSplitView::RestoreState(const KVSplitViewState& state) {
    const int orientation = state.GetOrientation();
    SetOrientation(orientation);
    SetPanelType(1, state.GetKind(1), state.GetMode(1));
    // Panel 2 is filled only after the split orientation has been set above.
    if (orientation != KVSplitViewState::kOnePanel) SetPanelType(2, state.GetKind(2), state.GetMode(2));
    SetPosition(state.GetPosition());
    bool activated = false;
    if (state.GetActivePanel() != 0)
        activated = ActivateView(state.GetActivePanel() == 2 ? GetSecondView() : GetFirstView());
    SetCommandsLocked(state.IsLocked());
    return activated;
}

KVView* KVSplitView::GetInactiveView() const {
    KVView* first = GetFirstView();
    // With no active view the first panel is answered, if there is one.
    return GetActiveView() == first ? GetSecondView() : first;
}

void KVSplitView::SetCommandsLocked(bool locked) {
    mCommandFactory->SetLocked(locked);
}

KVSplitViewState KVSplitView::GetState() const {
    const KVView* first = GetFirstView();
    if (!first) return KVSplitViewState();
    const KVView* second = IsSplit() ? GetSecondView() : nullptr;
    return KVSplitViewState::OfLayout(GetPosition(), static_cast<std::int16_t>(GetOrientation()),
                                      static_cast<std::int16_t>(first->GetType()),
                                      static_cast<std::int16_t>(second ? second->GetType() : 0),
                                      static_cast<std::int16_t>(GetActivePanel()), first->GetDisplayMode(),
                                      second ? second->GetDisplayMode() : 0);
}

bool KVSplitView::RunCommand(int commandID) {
    const KVCommand command = mCommandFactory->Create(commandID, *this);
    return command.Execute();
}

bool KVSplitView::UpdateCommand(KVCommandUIObject& item) {
    const KVCommand command = mCommandFactory->Create(item.GetTag(), *this);
    return command.UpdateUI(item);
}

std::int16_t KVSplitView::ResolvePosition(std::int16_t requested, int extent) {
    // On an extent of 1000, a request of 300 stays 300, -200 gives 800 and 0 gives 500.
    if (requested > 0) return requested;
    const auto span = static_cast<std::int16_t>(extent);
    if (requested < 0) return static_cast<std::int16_t>(span + requested);
    return static_cast<std::int16_t>(span / 2);
}
