/*
 * Carries out what the chat window's controls ask for. Each action locks the weak pointer and
 * keeps the shared pointer until it returns, so the chat controller stays alive while a question
 * is on screen. The dialog's own methods build a short-lived KVCollabChatActions and forward to
 * it, so a window may use either with the same result.
 */
#include "collab/Session/KVCollabChatDialog.h"

#include "Common/UI/KVDialogUtils.h"
#include "collab/Session/KVCollabChatController.h"

void KVCollabChatActions::PostChat(const std::string& text) const {
    if (const std::shared_ptr<KVCollabChatController> chat = mChat.lock()) chat->SendChat(text);
}

void KVCollabChatActions::RequestControl() const {
    if (const std::shared_ptr<KVCollabChatController> chat = mChat.lock()) chat->RequestControl();
}

void KVCollabChatActions::RefreshSession() const {
    const std::shared_ptr<KVCollabChatController> chat = mChat.lock();
    if (!chat) return;
    // Only the holder of the editing role is asked and can send its copy; for others the question
    // is skipped.
    if (chat->HasControl()) {
        const int answer =
            KVDialogUtils::Alert(KVCollabChatDialog::kRefreshMessage, KVCollabChatDialog::kRefreshInformative,
                                 KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(1), nullptr,
                                 KVCollabChatDialog::kRefreshButton, KVCollabChatDialog::kCancelButton);
        // Answer 0 is the Refresh button, the first one passed; any other answer sends nothing.
        if (answer == 0) chat->SendSessionStart();
    }
    chat->DocumentShared();
}

bool KVCollabChatActions::ShouldClose() const {
    const std::shared_ptr<KVCollabChatController> chat = mChat.lock();
    // With the controller gone there is no session to leave, so nothing holds the window open.
    if (!chat) return true;
    if (chat->IsConnected()) {
        const int answer =
            KVDialogUtils::Alert(KVCollabChatDialog::kLeaveMessage, std::string(),
                                 KVDialogUtils::kAlertKindWarning, KVDialogType::GetConstant(1), nullptr,
                                 KVCollabChatDialog::kLeaveButton, KVCollabChatDialog::kCancelButton);
        if (answer != 0) return false;
    }
    // Reached after the Leave button, or without a question when not connected. A refused question
    // returns earlier, so staying sends no leave notice.
    chat->SendDisconnect();
    return true;
}

std::string KVCollabChatActions::GetLocalName() const {
    const std::shared_ptr<KVCollabChatController> chat = mChat.lock();
    return chat ? chat->GetLocalName() : std::string();
}

void KVCollabChatDialog::PostChat(const std::string& text) const {
    KVCollabChatActions(mChat).PostChat(text);
}

void KVCollabChatDialog::RequestControl() const {
    KVCollabChatActions(mChat).RequestControl();
}

void KVCollabChatDialog::RefreshSession() const {
    KVCollabChatActions(mChat).RefreshSession();
}

bool KVCollabChatDialog::ShouldClose() const {
    return KVCollabChatActions(mChat).ShouldClose();
}
