#pragma once
// KMDialogButtons: the OK and Cancel row at the foot of the program's dialogs.

#include <functional>

#include "platform/UI/KMDialogControls.h"

class QDialog;

// The row and its two buttons. OK is the default button; the buttons are named "okButton" and
// "cancelButton", the names the accessibility tree and the window tests find them by. The
// dialog connects the row's accepted and rejected signals to what its buttons do.
struct KMDialogButtons {
    QDialogButtonBox* box = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;

    // A new row owned by `dialog`.
    static KMDialogButtons MakeOKCancel(QWidget& dialog);
    // Lays `body` out above Qt's own OK and Cancel row in a new column of `dialog`, the row's
    // accepted and rejected going to `confirm` and `cancel`; answers the row.
    static QDialogButtonBox* PlaceStandardRowBelow(QDialog& dialog, QWidget& body,
                                                   const std::function<void()>& confirm,
                                                   const std::function<void()>& cancel);
    // A push button of a dialog's own actions, named `name` for the accessibility tree and the
    // tests, that never becomes the default: Return stays with the dialog's default button.
    // `title` and `name` are UTF-8.
    static QPushButton* MakeActionButton(const char* title, const char* name, QWidget& parent);
};
