#include <memory>

#include "Common/App/KVApplicationLauncher.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVDialogType.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "platform/App/KMApplicationLauncher.h"
#include "platform/App/KMPlatform.h"
#include "platform/UI/KMClipboard.h"
#include "platform/UI/KMDialogType.h"
#include "platform/UI/KMMessageBox.h"
#include "platform/UI/KMStringDialog.h"
#include "platform/UI/KMUserLiason.h"

namespace KMPlatform {

// The clipboards, alerts with their dialog types, the one-line question, the opener of links and files, and
// the beep and macro prompt of the user liaison.
void InstallDesktop() {
    KVClipboardImp::SetCreator([] { return std::make_unique<KMClipboard>(); });
    KVApplicationLauncher::SetCreator([] { return std::make_unique<KMApplicationLauncher>(); });
    const auto& kinds = KVDialogType::kConstantKinds;
    KVDialogType::SetConstants(
        {KVDialogType(new KMDialogType(kinds[0])), KVDialogType(new KMDialogType(kinds[1])),
         KVDialogType(new KMDialogType(kinds[2])), KVDialogType(new KMDialogType(kinds[3]))});
    KVDialogUtils::SetPresenter(&KMMessageBox::Run);
    KVDialogUtils::SetAsyncPresenter(&KMMessageBox::Open);
    KVDialogUtils::SetModalStopper(&KMMessageBox::StopRunning);
    KVDialogUtils::SetStringAsker(&KMStringDialog::Ask);
    KVUserLiason::SetCreator([] { return std::make_unique<KMUserLiason>(); });
}

}  // namespace KMPlatform
