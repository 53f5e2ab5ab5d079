#pragma once
// KMScriptView: the panel that shows a screenplay's text.

#include <cstdint>
#include <memory>

#include "app/platform/SplitView/KMTextView.h"

class KMScriptViewController;
class KVSPText;

// The script text in a script view controller (ruler, scroll bars, zoom, placards), typing by the
// element rules. The display mode is the text's own view mode (page, speed or normal view), which
// both panels of a split window share, since they show the same text. An undo made in the other
// panel of the same text redraws this one, unless it is hidden.
class KMScriptView : public KMTextView {
public:
    // The text (not null) stays the document's; the view holds it weakly. The document is the
    // window's (may be null).
    explicit KMScriptView(const std::shared_ptr<KVSPText>& text, KMDocument* document = nullptr);

    int GetType() const override;
    std::int32_t GetDisplayMode() const override;
    void SetDisplayMode(std::int32_t mode) override;
    // A panel split from another script panel starts at its scroll position; answers the other
    // view's kind.
    int CopyFrom(KVView& other) override;
    bool IsRichTextView() const override { return false; }

    KMScriptViewController& GetScriptController() const;
    KVSPText* GetSPText() const;

    // Nothing while the view is hidden; "Undo Occurred" of the text while another panel has the
    // focus brings this pane up to date; the rest goes to the text view's handling.
    void Notify(const KVNotification& notification) override;

protected:
    void RegisterNotifications() override;
    // Brings the pane up to date with its text after an undo made elsewhere.
    virtual void RefreshAfterUndo();
};
