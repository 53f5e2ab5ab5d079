#pragma once
// KMUserLiason: the user liaison on Qt.

#include <memory>

#include "Common/UI/KVUserLiason.h"

class QLabel;

// Beeps through QApplication; the pending-macro prompt is a small tool-tip window that does not
// take the focus, so typing goes on in the text while it shows.
class KMUserLiason : public KVUserLiason {
public:
    KMUserLiason();
    ~KMUserLiason() override;

    void Beep() override;
    void ShowPendingMacroPrompt(const KVString& text, const KVGenericPoint<int>& screenPoint) override;
    void HidePendingMacroPrompt() override;

private:
    std::unique_ptr<QLabel> mPrompt;
};
