/*
 * Receives scene requests from the notification center and carries them out through a pane
 * navigator. Notify sorts them by name: one moves the active pane to the scene in the message, the
 * other repeats the active pane's scene in the other panel. That other panel comes from a source
 * installed at start-up; without one the request does nothing.
 */
#include "navigator/Panes/KVNavBottomPaneObserver.h"

#include <string>
#include <utility>

#include "Common/Core/KVSeams.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDisplayPane.h"
#include "navigator/Tables/KVNavigatorPanes.h"
#include "script/Messages/KVNavigateSceneMessage.h"
#include "script/Panes/KVPaneNavigator.h"
#include "script/Panes/KVScenePane.h"

namespace {

// A seam the program's start-up fills (KVSeams).
constexpr char kNavBottomPaneObserverOtherPaneSourceSeam[] =
    "navigator.KVNavBottomPaneObserver.OtherPaneSource";
using SourceSlot =
    KVSeamSlot<KVNavBottomPaneObserver::OtherPaneSource, kNavBottomPaneObserverOtherPaneSourceSeam>;

}  // namespace

KVNavBottomPaneObserver::~KVNavBottomPaneObserver() {
    // The center may be gone already when the program ends, so it is asked for without being
    // required.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) {
        center->RemoveObserver(this, KVNavigateSceneMessage::kName);
        center->RemoveObserver(this, kSceneDoubleClick);
    }
}

KVNavBottomPaneObserver::OtherPaneSource KVNavBottomPaneObserver::SetOtherPaneSource(OtherPaneSource source) {
    return std::exchange(SourceSlot::Get(), std::move(source));
}

void KVNavBottomPaneObserver::Subscribe() {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserver(this, KVNavigateSceneMessage::kName);
    center.AddObserver(this, kSceneDoubleClick);
}

void KVNavBottomPaneObserver::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == KVNavigateSceneMessage::kName) {
        NavigateScene(notification);
    } else if (name == kSceneDoubleClick) {
        SceneDoubleClick();
    }
}

void KVNavBottomPaneObserver::NavigateScene(const KVNotification& notification) {
    KVDisplayPane* pane = KVNavigatorPanes::GetActiveDisplayPane();
    if (!pane) return;
    const auto* message = dynamic_cast<const KVNavigateSceneMessage*>(notification.GetMessage());
    if (!message) return;
    // The navigator is a temporary that lasts for this one statement.
    KVPaneNavigator::Create(pane)->NavigateToScene(message->GetSceneIndex());
}

void KVNavBottomPaneObserver::ShowSceneInOtherPane() {
    auto* scenes = dynamic_cast<KVScenePane*>(KVNavigatorPanes::GetActiveDisplayPane());
    if (!scenes) return;
    // The scene is read before the source is called, because the source makes the other panel
    // active and may thereby change what the active pane is.
    const int scene = scenes->GetCurrentScene();
    if (scene < 0) return;
    const OtherPaneSource& source = SourceSlot::Get();
    // An empty std::function throws when called, so a source that was not installed is treated as
    // no other pane.
    KVDisplayPane* other = source ? source() : nullptr;
    if (!other) return;
    KVPaneNavigator::Create(other)->NavigateToScene(scene);
}
