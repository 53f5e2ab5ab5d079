/*
 * Builds one or two fake panels from a split view state and reads such a state back from the
 * panels it holds. LayOut replaces both panels, so a pointer got from GetPanel before a new layout
 * dangles after it, and SetPanel does the same to the one panel it changes. Layout changes made
 * through the public methods are logged, while the constructor's first layout leaves the log
 * empty.
 */
#include "tests/xml/support/XMLFakeScriptWindow.h"

namespace xmltest {

using State = KVSplitViewState;

FakePanel::FakePanel(std::int16_t kind, std::int32_t mode)
    : mKind(kind),
      mMode(mode),
      mOutline(kind == State::kOutlinePanel ? std::make_unique<FakeOutlinePane>() : nullptr) {}

FakeScriptWindow::FakeScriptWindow() {
    LayOut(State::Default());
}

KVSplitViewState FakeScriptWindow::GetSplitViewState() {
    if (!hasWindow) return State::Default();
    const FakePanel* second = Panel(2);
    // Panel 1 is used unchecked: LayOut fills it from the constructor on, and the window test
    // above has ruled out GetPanel's null.
    return State(mPosition, mOrientation, Panel(1)->GetKind(), second ? second->GetKind() : State::kNoPanel,
                 mActive, Panel(1)->GetDisplayMode(),
                 second ? second->GetDisplayMode() : State::kPageViewMode);
}

void FakeScriptWindow::ApplySplitViewState(const KVSplitViewState& state) {
    LayOut(state.IsValid() ? state : State::Default());
    layoutLog.push_back("apply " + Describe());
}

void FakeScriptWindow::LayOut(const KVSplitViewState& state) {
    mOrientation = state.GetOrientation();
    mPosition = state.GetPosition();
    mActive = state.GetActivePanel();
    mPanels[0] = std::make_unique<FakePanel>(state.GetKind(1), state.GetMode(1));
    mPanels[1] = state.IsSplit() ? std::make_unique<FakePanel>(state.GetKind(2), state.GetMode(2)) : nullptr;
}

KVSplitPanel* FakeScriptWindow::GetPanel(int panel) const {
    if (!hasWindow) return nullptr;
    return mPanels[panel == 2 ? 1 : 0].get();
}

void FakeScriptWindow::SetPanel(int panel, std::int16_t kind, std::int32_t mode) {
    const int index = panel == 2 ? 1 : 0;
    // Only LayOut adds or drops the second panel, so the panel count stays in step with the
    // orientation.
    if (index == 1 && !mPanels[1]) {
        layoutLog.push_back("panel 2 of one panel");
        return;
    }
    mPanels[index] = std::make_unique<FakePanel>(kind, mode);
    layoutLog.push_back("panel " + std::to_string(index + 1) + " " + std::to_string(kind) + " " +
                        std::to_string(mode));
}

void FakeScriptWindow::SetActivePanel(int panel) {
    // Asking for panel 2 when there is only one gives, and logs, panel 1.
    mActive = static_cast<std::int16_t>(panel == 2 && mPanels[1] ? 2 : 1);
    layoutLog.push_back("active " + std::to_string(mActive));
}

std::string FakeScriptWindow::Describe() const {
    std::string text =
        std::to_string(mOrientation) + " " + std::to_string(mPosition) + " " + std::to_string(mActive);
    for (const auto& panel : mPanels) {
        if (panel)
            text += " | " + std::to_string(panel->GetKind()) + " " + std::to_string(panel->GetDisplayMode());
    }
    return text;
}

}  // namespace xmltest
