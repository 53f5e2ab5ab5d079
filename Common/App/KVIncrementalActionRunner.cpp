/*
 * Adds up the step counts of the takers, opens a modal progress dialog over that total and then
 * runs the takers one after another. Progress goes out through the notification center, not
 * through the dialog object, so steps are reported even without a dialog. The dialog is asked only
 * whether the user cancelled.
 */
#include "Common/App/KVIncrementalActionRunner.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Common/App/KVIncrementalActionTaker.h"
#include "Common/Core/KVException.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressMessages.h"

KVIncrementalActionRunner::KVIncrementalActionRunner(const std::string& title, const std::string& message,
                                                     KVIncrementalActionTaker* taker)
    : KVIncrementalActionRunner(title, message, std::vector<KVIncrementalActionTaker*>{taker}) {}

KVIncrementalActionRunner::KVIncrementalActionRunner(const std::string& title, const std::string& message,
                                                     KVIncrementalActionTaker* taker, Cancel cancel)
    : mTakers{taker} {
    if (!taker) throw KVException("An incremental action was given no taker", 0);
    mTotalSteps = taker->GetStepCount();
    OpenDialog(title, message, cancel);
}

KVIncrementalActionRunner::KVIncrementalActionRunner(const std::string& title, const std::string& message,
                                                     std::vector<KVIncrementalActionTaker*> takers)
    : mTakers(std::move(takers)) {
    // Summed in 64 bits so that large counts cannot overflow: two takers of 2,000,000,000 steps
    // give 4,000,000,000, which the clamp below turns into 2,147,483,647. An empty list gives 0,
    // and Run then does nothing.
    std::int64_t total = 0;
    for (KVIncrementalActionTaker* taker : mTakers) {
        if (!taker) throw KVException("An incremental action was given no taker", 0);
        total += taker->GetStepCount();
    }
    // Kept inside the int32 range of the dialog, whatever the takers answer.
    mTotalSteps = static_cast<std::int32_t>(std::clamp<std::int64_t>(total, INT32_MIN, INT32_MAX));
    OpenDialog(title, message, Cancel::kNoCancel);
}

// Defined here because the header only forward-declares KVProgressDialog, and the unique_ptr needs
// the complete type to delete it.
KVIncrementalActionRunner::~KVIncrementalActionRunner() = default;

void KVIncrementalActionRunner::OpenDialog(const std::string& title, const std::string& message,
                                           Cancel cancel) {
    mDialog = KVDialogFactory::GetInstance().CreateProgressDialog(
        title, KVDialogFactory::ProgressModality::kModal, cancel);
    if (!mDialog) return;  // the display is a courtesy: the work runs without one
    const KVGenericRange<int> range(0, mTotalSteps);
    mDialog->SetCaption(message);
    mDialog->SetRange(range);
    mDialog->Start(message, range);
}

std::int32_t KVIncrementalActionRunner::Run() {
    for (KVIncrementalActionTaker* taker : mTakers) RunTaker(*taker);
    return 0;
}

void KVIncrementalActionRunner::RunTaker(KVIncrementalActionTaker& taker) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    // Positions start again at 0 for each taker, and only differences are reported, so the
    // progress of several takers adds up. Positions 3, 5 and 5 are reported as 3, 2 and 0 steps.
    std::int32_t position = 0;
    std::int32_t last = 0;
    bool more = true;
    // Every step is reported, also one that did not advance and the last one.
    while (more) {
        more = taker.DoNextStep(position);
        const auto steps = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{position} - last, INT32_MIN, INT32_MAX));
        const KVProgressMessages::KVIncrementProgressMessage increment(std::string(), steps);
        center.Dispatch(KVNotification(&increment, nullptr));
        last = position;
        // Cancelling only sets the taker's flag: the next DoNextStep answers false without
        // working, which ends the loop after one more report of 0 steps. A taker that has just
        // finished is not cancelled, and one that is already cancelled does not get OnCancel
        // again.
        if (more && mDialog && mDialog->WasCancelled() && !taker.IsCancelled()) taker.SetCancelled(true);
    }
}
