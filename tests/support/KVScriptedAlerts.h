#pragma once
// Alerts answered by the test, modal and asynchronous alike, in place of the platform's boxes.

#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "Common/UI/KVDialogUtils.h"

namespace kvtest {

// For its lifetime, every alert goes to this fake: each request is recorded; a modal one is
// answered at once with the next scripted answer (the last button once the script has run out);
// an asynchronous one stays pending until the test answers it, so that a test sees what its
// caller does before and after the answer. The presenters installed before come back at its end;
// completions still pending then are dropped, never called.
class ScriptedAlerts {
public:
    explicit ScriptedAlerts(std::vector<int> answers = {}) : mAnswers(answers.begin(), answers.end()) {
        mPrevious =
            KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) { return Modal(request); });
        mPreviousAsync = KVDialogUtils::SetAsyncPresenter(
            [this](const KVAlertRequest& request, KVDialogUtils::Completion completion) {
                shown.push_back(request);
                mPending.push_back(std::move(completion));
            });
    }
    ~ScriptedAlerts() {
        KVDialogUtils::SetPresenter(std::move(mPrevious));
        KVDialogUtils::SetAsyncPresenter(std::move(mPreviousAsync));
    }
    ScriptedAlerts(const ScriptedAlerts&) = delete;
    ScriptedAlerts& operator=(const ScriptedAlerts&) = delete;

    // Answers the oldest pending asynchronous alert; false when none is pending.
    bool AnswerPending(int answer) {
        if (mPending.empty()) return false;
        KVDialogUtils::Completion completion = std::move(mPending.front());
        mPending.pop_front();
        if (completion) completion(answer);
        return true;
    }
    std::size_t PendingCount() const { return mPending.size(); }

    // Every alert shown, modal or not, in order.
    std::vector<KVAlertRequest> shown;

private:
    int Modal(const KVAlertRequest& request) {
        shown.push_back(request);
        if (mAnswers.empty()) return static_cast<int>(KVDialogUtils::GetButtonTitles(request).size()) - 1;
        const int answer = mAnswers.front();
        mAnswers.pop_front();
        return answer;
    }

    std::deque<int> mAnswers;
    std::deque<KVDialogUtils::Completion> mPending;
    KVDialogUtils::Presenter mPrevious;
    KVDialogUtils::AsyncPresenter mPreviousAsync;
};

}  // namespace kvtest
