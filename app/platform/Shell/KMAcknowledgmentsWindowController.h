#pragma once
// KMAcknowledgmentsWindowController: the Acknowledgments window of the Help menu.

#include <QPointer>
#include <QString>

#include <string>

class QDialog;

// Shows the libraries the program is built on and their licences, from the resource
// "Acknowledgments.txt" (UTF-8) in the system font at 12 points, in a window that is not modal,
// centred when it opens. There is one controller at a time: asking again while the window is open
// brings the same window forward; closing it ends the controller, and the next request makes a
// new one. Main thread only.
class KMAcknowledgmentsWindowController {
public:
    static constexpr const char* kWindowTitle = "Acknowledgments";
    static constexpr const char* kResourceName = "Acknowledgments.txt";
    // Shown when the resource is missing or unreadable.
    static constexpr const char* kMissingText = "The acknowledgments could not be read.";

    KMAcknowledgmentsWindowController(const KMAcknowledgmentsWindowController&) = delete;
    KMAcknowledgmentsWindowController& operator=(const KMAcknowledgmentsWindowController&) = delete;

    // The one controller, made when there is none.
    static KMAcknowledgmentsWindowController& SharedWindowController();
    // The controller while there is one; null otherwise.
    static KMAcknowledgmentsWindowController* GetShared();
    // How many controllers were made in this process.
    static int GetMadeCount();

    // Shows the window, or brings it forward.
    void Show();
    QDialog* GetWindow() const;

    // The text of the file at the path as UTF-8; kMissingText when it cannot be read.
    static QString ReadText(const std::string& path);
    // Where the program's resource lies.
    static std::string GetResourcePath();

private:
    KMAcknowledgmentsWindowController();
    ~KMAcknowledgmentsWindowController();

    QPointer<QDialog> mWindow;
};
