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
            return 0;
        });
    }
    ~AlertRecorder() { KVDialogUtils::SetPresenter(mPrevious); }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    std::vector<std::string> messages;

private:
    KVDialogUtils::Presenter mPrevious;
};

}  // namespace apptest
