#include "collab/Session/KVCollabChatDialog.h"

#include "Common/UI/KVDialogUtils.h"
#include "collab/Session/KVCollabChatController.h"

void KVCollabChatDialog::PostChat(const std::string& text) {
    if (const std::shared_ptr<KVCollabChatController> chat = GetChat()) chat->SendChat(text);
}

void KVCollabChatDialog::RequestControl() {
    if (const std::shared_ptr<KVCollabChatController> chat = GetChat()) chat->RequestControl();
}

void KVCollabChatDialog::RefreshSession() {
    const std::shared_ptr<KVCollabChatController> chat = GetChat();
    if (!chat) return;
    if (chat->HasControl()) {
        const int answer =
            KVDialogUtils::Alert(kRefreshMessage, kRefreshInformative, KVDialogUtils::kAlertKindWarning,
                                 KVDialogType::GetConstant(0), nullptr, kRefreshButton, kCancelButton);
        if (answer == 0) chat->SendSessionStart();
    }
    DocumentShared();
}

bool KVCollabChatDialog::ShouldClose() {
    const std::shared_ptr<KVCollabChatController> chat = GetChat();
    if (!chat) return true;
    if (chat->IsConnected()) {
        const int answer =
            KVDialogUtils::Alert(kLeaveMessage, std::string(), KVDialogUtils::kAlertKindWarning,
                                 KVDialogType::GetConstant(0), nullptr, kLeaveButton, kCancelButton);
        if (answer != 0) return false;
    }
    chat->SendDisconnect();
    return true;
}
