/*
 * Makes a beat board usable as a split view panel by wrapping its view controller in a KMView and
 * pairing it with a display pane. The controller is not stored separately: GetController casts the
 * view's widget back to it, and scroll calls go through it to the board view. The pane is owned
 * here and refers back to this object, so it is released first on destruction.
 */
#include "app/platform/SplitView/KMBeatBoardModel.h"

#include "app/platform/Boards/KMBeatBoardViewController.h"
#include "app/platform/Boards/KMBoardView.h"
#include "app/platform/SplitView/KMBeatBoardPane.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Document/KVSplitViewState.h"

KMBeatBoardModel::KMBeatBoardModel(KVScript* script)
    : KMView(new KMBeatBoardViewController(script)),
      mMode(KVSplitViewState::kBeatBoardMode),
      mPane(std::make_unique<KMBeatBoardPane>(*this)) {
    GetWidget()->setAutoFillBackground(true);
    if (KMBeatBoardViewController* controller = GetController()) {
        // Undoing a board change brings this panel forward; the view goes with the panel.
        controller->GetBeatBoardView()->SetPanelActivator([this] { Activate(); });
        // Focus given to the panel's widget is passed on to the board view.
        GetWidget()->setFocusProxy(controller->GetBeatBoardView());
        // The pane holds the board's script.
        if (const std::shared_ptr<KVDisplayBoard> board = controller->GetBoard())
            mPane->SetScript(board->GetScript());
    }
}

// The pane goes first (telling it goes), then the view takes the controller with it.
KMBeatBoardModel::~KMBeatBoardModel() {
    mPane.reset();
}

KVDisplayPane* KMBeatBoardModel::GetDisplayPane() const {
    return mPane.get();
}

int KMBeatBoardModel::GetPaneType() const {
    return KVBeatBoardPane::kPaneType;
}

bool KMBeatBoardModel::HasFocus() const {
    return IsActive();
}

void KMBeatBoardModel::ResignFocus() {
    // Focus is cleared only if it lies inside this panel; a focused widget elsewhere in the window
    // keeps it.
    if (QWidget* widget = GetWidget())
        if (QWidget* focus = widget->window()->focusWidget(); focus && Contains(focus)) focus->clearFocus();
}

int KMBeatBoardModel::GetType() const {
    return KVSplitViewState::kBeatBoardPanel;
}

KMBeatBoardViewController* KMBeatBoardModel::GetController() const {
    // Gives null when the widget is missing or of another type, which is why callers test the
    // result.
    return qobject_cast<KMBeatBoardViewController*>(GetWidget());
}

KVGenericPoint<int> KMBeatBoardModel::GetScrollOrigin() const {
    // Without a controller the answer is a default-constructed point.
    const KMBeatBoardViewController* controller = GetController();
    return controller ? controller->GetBeatBoardView()->ScrollOrigin() : KVGenericPoint<int>();
}

void KMBeatBoardModel::SetScrollOrigin(const KVGenericPoint<int>& origin) {
    if (KMBeatBoardViewController* controller = GetController()) {
        controller->GetBeatBoardView()->SetScrollOrigin(origin);
        controller->GetBeatBoardView()->ScrollPoint(origin);
    }
}
