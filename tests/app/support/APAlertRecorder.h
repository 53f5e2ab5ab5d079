#pragma once
// Records the alerts a test causes, in place of the message boxes.

#include <string>
#include <vector>

#include "Common/UI/KVDialogUtils.h"

namespace apptest {

// While it lives, every alert's message is recorded and its first button answered; the previous
// presenter comes back at its end.
class AlertRecorder {
public:
    AlertRecorder() {
        mPrevious = KVDialogUtils::SetPresenter([this](const KVAlertRequest& request) {
            messages.push_back(request.message);
            alerts.push_back(request);
            return 0;
        });
    }
    ~AlertRecorder() { KVDialogUtils::SetPresenter(mPrevious); }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    // The informative texts of the alerts, in order.
    std::vector<std::string> Reasons() const {
        std::vector<std::string> reasons;
        for (const KVAlertRequest& alert : alerts) reasons.push_back(alert.informativeText);
        return reasons;
    }

    std::vector<std::string> messages;
    std::vector<KVAlertRequest> alerts;

private:
    KVDialogUtils::Presenter mPrevious;
};

}  // namespace apptest
