#pragma once
// KMTitlePageWindow: the Qt window in which a script's title page is edited.

#include <QPointer>
#include <QWidget>

#include "app/platform/Windows/KMKorvelDocumentWindow.h"

// A document window (closing flag, placards and command validation as every document window's)
// whose content is the view that shows the title page text. A change of the window's toolbars
// redraws it at once, so the title page never shows a stale layout (KMTitlePageToolbar). Qt
// windows join no window tab groups, so it shows no tab bar in any case. Main thread only.
class KMTitlePageWindow : public KMKorvelDocumentWindow {
    Q_OBJECT
public:
    explicit KMTitlePageWindow(QWidget* parent = nullptr);
    ~KMTitlePageWindow() override;

    // The view that shows the title page text; null before one is set. The window owns it.
    QWidget* GetTextView() const { return mTextView.data(); }
    // Makes the view the window's content; a view set before is deleted.
    void SetTextView(QWidget* textView);

    // Hides the toolbars when any shows, else shows them all, then redraws the window at once.
    void ToggleToolbarShown();

private:
    QPointer<QWidget> mTextView;
};
