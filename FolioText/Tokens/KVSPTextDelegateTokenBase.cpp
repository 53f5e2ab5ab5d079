/*
 * Puts a command before its text's delegate and tells that delegate when the command is over.
 * ShouldPerform goes through OfferToDelegate, which keeps the answer in mDelegated, and Complete
 * reads the same flag to decide whether to notify. The destructor ends the sequence, so a token
 * has to live as long as the operation it stands for.
 */
#include "FolioText/Tokens/KVSPTextDelegateTokenBase.h"

#include <utility>

#include "FolioText/Tokens/KVCommandTarget.h"
#include "FolioText/Tokens/KVSPTextCommandDelegate.h"

namespace {

constexpr const char* kCompletionNoticeFailure = "Unable to report a completed command: ";

KVSPTextCommandDelegate* DelegateOf(const KVCommandTarget* text) {
    return text ? text->GetCommandDelegate() : nullptr;
}

}  // namespace

KVSPTextDelegateTokenBase::KVSPTextDelegateTokenBase(KVCommandTarget* text, const std::string& name,
                                                     Grouping grouping)
    : KVBaseToken(name, grouping), mText(text) {}

KVSPTextDelegateTokenBase::~KVSPTextDelegateTokenBase() {
    // Has to happen here: by the time ~KVBaseToken runs, mArguments is already destroyed.
    KVBaseToken::RunCompletionHandler();
    ReleaseArguments();
    CompleteQuietly();
}

bool KVSPTextDelegateTokenBase::ShouldPerform() {
    // A token let through here keeps mDelegated false, so Complete stays silent for it.
    if (!DelegateOf(mText)) return true;
    if (mDelegated) return true;
    OfferToDelegate();
    return mDelegated;
}

void KVSPTextDelegateTokenBase::OfferToDelegate() {
    if (mDelegated) return;
    if (KVSPTextCommandDelegate* delegate = DelegateOf(mText))
        mDelegated = delegate->RequestToken(*mText, *this);
}

void KVSPTextDelegateTokenBase::Complete() {
    if (!mDelegated) return;
    // Looked up afresh, so a delegate detached since the acceptance is not called.
    if (KVSPTextCommandDelegate* delegate = DelegateOf(mText)) delegate->TokenCompleted(*mText, this);
}

void KVSPTextDelegateTokenBase::Write(KVOStream& stream) {
    KVBaseToken::Write(stream);
    for (const std::unique_ptr<KVTokenParamBase>& argument : mArguments) argument->Write(stream);
}

const KVTokenParamBase* KVSPTextDelegateTokenBase::GetArgument(std::size_t index) const {
    return index < mArguments.size() ? mArguments[index].get() : nullptr;
}

void KVSPTextDelegateTokenBase::AddArgument(std::unique_ptr<KVTokenParamBase> argument) {
    mArguments.push_back(std::move(argument));
}

void KVSPTextDelegateTokenBase::ReleaseArguments() noexcept {
    // Resetting one by one fixes the first-to-last order, which clear() alone does not promise.
    for (std::unique_ptr<KVTokenParamBase>& argument : mArguments) argument.reset();
    mArguments.clear();
}

// A delegate that fails while hearing of a completion must not take the edit down with it: the
// failure is reported and the token goes on being destroyed.
void KVSPTextDelegateTokenBase::CompleteQuietly() noexcept {
    try {
        // During destruction this virtual call reaches this class's Complete, not an override in a
        // derived class.
        Complete();
    } catch (...) {
        ReportCurrentException(kCompletionNoticeFailure);
    }
}
