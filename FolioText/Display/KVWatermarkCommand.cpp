#include "FolioText/Display/KVWatermarkCommand.h"

#include "Common/UI/KVCommandUIObject.h"

bool KVWatermarkCommand::UpdateUI(KVCommandUIObject& item) {
    item.SetEnabled(false);
    return true;
}
