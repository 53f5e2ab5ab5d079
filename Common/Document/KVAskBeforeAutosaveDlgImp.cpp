/*
 * Stores the question's texts and pushes them through the platform's virtual setters, which is why
 * ApplyTexts cannot run from this constructor.
 */
#include "Common/Document/KVAskBeforeAutosaveDlgImp.h"

KVAskBeforeAutosaveDlgImp::KVAskBeforeAutosaveDlgImp(const std::string& message, const std::string& title,
                                                     const std::string& saveButtonTitle)
    : mTitle(title), mMessage(message), mSaveButtonTitle(saveButtonTitle) {}

void KVAskBeforeAutosaveDlgImp::ApplyTexts() {
    SetTitle();
    SetMessage();
    if (!mSaveButtonTitle.empty()) SetSaveButtonTitle();
}
