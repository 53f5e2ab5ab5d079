#include <memory>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "platform/KMApplicationLauncher.h"
#include "platform/KMClipboard.h"
#include "platform/KMDialogType.h"
#include "platform/KMMessageBox.h"
#include "platform/KMPlatform.h"

namespace KMPlatform {

// The clipboards, alerts with their dialog types, and the opener of links and files.
void InstallDesktop() {
    KVClipboardImp::SetCreator([] { return std::make_unique<KMClipboard>(); });
    KVApplicationLauncher::SetCreator([] { return std::make_unique<KMApplicationLauncher>(); });
    const auto& kinds = KVDialogType::kConstantKinds;
    KVDialogType::SetConstants(
        {KVDialogType(new KMDialogType(kinds[0])), KVDialogType(new KMDialogType(kinds[1])),
         KVDialogType(new KMDialogType(kinds[2])), KVDialogType(new KMDialogType(kinds[3]))});
    KVDialogUtils::SetPresenter(&KMMessageBox::Run);
}

}  // namespace KMPlatform
