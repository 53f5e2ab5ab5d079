#pragma once
// KMScriptView: the panel that shows a screenplay's text.

#include <cstdint>
#include <memory>

#include "app/platform/SplitView/KMView.h"

class KMFolioScrollFrame;
class KMFolioTextView;
class KVSPText;

// A text view over the script's text, framed by its scroll bars, typing by the element rules.
// The display mode is the text's own view mode (page, speed or normal view), which both panels of
// a split window share, since they show the same text; so, in the end, is the scroll position,
// which the text keeps.
class KMScriptView : public KMView {
public:
    // The text (not null) stays the document's; the view holds it weakly.
    explicit KMScriptView(const std::shared_ptr<KVSPText>& text);

    int GetType() const override;
    KVDisplayPane* GetDisplayPane() const override;
    void Refresh() override;
    std::int32_t GetDisplayMode() const override;
    void SetDisplayMode(std::int32_t mode) override;
    // A panel split from another script panel starts at its scroll position.
    int CopyFrom(KVView& other) override;

    KMFolioTextView& GetTextView() const { return *mTextView; }

private:
    explicit KMScriptView(KMFolioTextView* view);
    KVSPText* GetText() const;

    KMFolioTextView* mTextView;  // inside the widget
};
