/*
 * Applies one fixed zoom level to the text a display currently shows, and reports to the interface
 * item whether that level is in force. Execute sets the level on the text first, so that the
 * display's update and both notices already work from the new zoom.
 */
#include "FolioText/Display/KVScalingMenuCommand.h"

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"

KVScalingMenuCommand::KVScalingMenuCommand(KVTextDisplay& display, int level)
    : KVFolioCommand(display.GetTextInterface()), mDisplay(display), mLevel(level) {}

bool KVScalingMenuCommand::Execute() {
    KVTextInterface* text = mDisplay.GetTextInterface();
    if (!text) return false;
    text->SetZoomLevel(mLevel);
    mDisplay.UpdateDisplay();
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // The appearance notice names the pane as its sender, while the scroll notice below names the
    // text.
    center.PostNotification(KVFolioText::kAppearanceChanged,
                            static_cast<const KVDisplayPane&>(mDisplay).GetSubjectSender());
    center.PostNotification(KVTextDisplay::kMaxScrollMayHaveChanged, text->GetSubjectSender());
    return true;
}

bool KVScalingMenuCommand::UpdateUI(KVCommandUIObject& item) {
    KVTextInterface* text = mDisplay.GetTextInterface();
    // The item stays enabled without a text; Execute then answers false.
    item.SetEnabled(true);
    item.SetState(text && text->GetZoomLevel() == mLevel ? KVCommandUIObjectImp::kStateOn
                                                         : KVCommandUIObjectImp::kStateOff);
    return true;
}
