#pragma once
// KMKorvelDocumentWindow: the Qt window of an open document, with its one-way closing flag.

#include <QMainWindow>
#include <functional>

#include "app/platform/Commands/KMCommandValidator.h"
#include "app/platform/Views/KMPlacardHost.h"

// Once it has begun to close it stays closing: whoever keeps the front window treats it as gone
// from then on although its window object lives until the document is destroyed. A close guard
// (set by the window's controller) may refuse a close, which then leaves the flag clear. The
// placards of its status bar are the controller's: a view's request to refresh them goes to the
// placard handler the controller sets. Command validation that reaches the window from a widget
// inside it goes on to the validator the controller sets (none: the item is left alone). Main
// thread only.
class KMKorvelDocumentWindow : public QMainWindow, public KMPlacardHost, public KMCommandValidator {
    Q_OBJECT
public:
    // Answers whether the window may close; asked on every close request.
    using CloseGuard = std::function<bool()>;
    using PlacardHandler = std::function<void(KMStatusBarDelegate&)>;

    explicit KMKorvelDocumentWindow(QWidget* parent = nullptr);
    ~KMKorvelDocumentWindow() override;

    bool IsClosing() const { return mClosing; }
    void SetCloseGuard(CloseGuard guard) { mCloseGuard = std::move(guard); }
    void SetPlacardHandler(PlacardHandler handler) { mPlacardHandler = std::move(handler); }
    // Nothing without a placard handler.
    void UpdatePlacards(KMStatusBarDelegate& provider) override;
    // The validator of the window's commands (not owned; null: none).
    void SetCommandValidator(KMCommandValidator* validator) { mCommandValidator = validator; }
    void UpdateCommand(KVCommandUIObject& command) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Hides the window's toolbars when any shows, else shows them all.
    void ToggleToolbars();

private:
    CloseGuard mCloseGuard;
    PlacardHandler mPlacardHandler;
    KMCommandValidator* mCommandValidator = nullptr;
    bool mClosing = false;
};
