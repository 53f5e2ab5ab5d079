#pragma once
// KMKorvelDocumentWindow: the Qt window of an open document, with its one-way closing flag.

#include <QMainWindow>
#include <functional>

#include "app/platform/Views/KMPlacardHost.h"

// Once it has begun to close it stays closing: whoever keeps the front window treats it as gone
// from then on although its window object lives until the document is destroyed. A close guard
// (set by the window's controller) may refuse a close, which then leaves the flag clear. The
// placards of its status bar are the controller's: a view's request to refresh them goes to the
// placard handler the controller sets. Main thread only.
class KMKorvelDocumentWindow : public QMainWindow, public KMPlacardHost {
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

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseGuard mCloseGuard;
    PlacardHandler mPlacardHandler;
    bool mClosing = false;
};
