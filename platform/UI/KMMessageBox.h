#pragma once
// KMMessageBox: the Linux alert, a modal QMessageBox.

#include <memory>

#include "Common/UI/KVDialogUtils.h"

class QMessageBox;

// Shows a KVAlertRequest as a QMessageBox: the message as its text, the informative text below
// it, the icon of the alert kind (information, warning, question, critical) and the buttons of
// KVDialogUtils::GetButtonTitles, the first being the default and the last the escape button.
// Main thread only.
class KMMessageBox {
public:
    // When this environment variable names a folder, every box made appends a line to
    // "alerts.txt" there: its text, informative text and button titles, separated by tabs.
    static constexpr const char* kTestStateVariable = "KORVEL_TEST_STATE_DIR";

    // Builds the box, not shown. Its parent is the request's window when that is a Qt window,
    // else the active window (may be none).
    static std::unique_ptr<QMessageBox> Create(const KVAlertRequest& request);
    // Runs the box modally and answers the index of the button chosen (0 for the first); a box
    // closed without a button answers the index of the last button. The presenter the platform
    // installs for KVDialogUtils::Alert.
    static int Run(const KVAlertRequest& request);
    // Opens the box window-modally and returns at once; when a button closes it (or the box is
    // closed without one, which answers as Run does) the completion is called with the answer
    // from the main loop and the box goes. The asynchronous presenter the platform installs.
    static void Open(const KVAlertRequest& request, KVDialogUtils::Completion completion);
    // Ends the box Run is running, from any thread; Run then answers KVDialogUtils::kNotShown.
    // The modal stopper the platform installs.
    static void StopRunning();
    // The index of the button that closed the box (see Run).
    static int AnswerOf(const QMessageBox& box, const KVAlertRequest& request);

    KMMessageBox() = delete;
};
