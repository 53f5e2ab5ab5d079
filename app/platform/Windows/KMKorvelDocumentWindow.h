#pragma once
// KMKorvelDocumentWindow: the Qt window of an open document, with its one-way closing flag.

#include <QMainWindow>
#include <functional>

// Once it has begun to close it stays closing: whoever keeps the front window treats it as gone
// from then on although its window object lives until the document is destroyed. A close guard
// (set by the window's controller) may refuse a close, which then leaves the flag clear.
// Main thread only.
class KMKorvelDocumentWindow : public QMainWindow {
    Q_OBJECT
public:
    // Answers whether the window may close; asked on every close request.
    using CloseGuard = std::function<bool()>;

    explicit KMKorvelDocumentWindow(QWidget* parent = nullptr);
    ~KMKorvelDocumentWindow() override;

    bool IsClosing() const { return mClosing; }
    void SetCloseGuard(CloseGuard guard) { mCloseGuard = std::move(guard); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CloseGuard mCloseGuard;
    bool mClosing = false;
};
