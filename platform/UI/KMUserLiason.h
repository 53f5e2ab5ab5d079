#pragma once
// KMUserLiason: the user liaison on Qt.

#include <QLabel>
#include <QPointer>

#include "Common/UI/KVUserLiason.h"

// Beeps through QApplication; the pending-macro prompt is a small tool-tip window that does not
// take the focus, so typing goes on in the text while it shows. The liaison may outlive the
// application object (it lives until the process exits): the window is deleted only while the
// application still exists.
class KMUserLiason : public KVUserLiason {
public:
    KMUserLiason();
    ~KMUserLiason() override;

    void Beep() override;
    void ShowPendingMacroPrompt(const KVString& text, const KVGenericPoint<int>& screenPoint) override;
    void HidePendingMacroPrompt() override;

private:
    QPointer<QLabel> mPrompt;
};
