#pragma once
// KMScriptView: the panel that shows a screenplay's text.

#include <cstdint>
#include <memory>

#include "app/platform/SplitView/KMTextView.h"

class KMScriptViewController;
class KVFolioDocument;
class KVFolioTextSpellMgr;
class KVSPText;

// The script text in a script view controller (ruler, scroll bars, zoom, placards), typing by the
// element rules. The display mode is the text's own view mode (page, speed or normal view), which
// both panels of a split window share, since they show the same text. An undo made in the other
// panel of the same text redraws this one, unless it is hidden. The view checks the spelling of
// its text as it is typed, with a spelling manager of its own (parentheticals may start with a
// small letter), which it hands to the script's document.
class KMScriptView : public KMTextView {
public:
    // The text (not null) stays the document's; the view holds it weakly. The document is the
    // window's (may be null).
    explicit KMScriptView(const std::shared_ptr<KVSPText>& text, KMDocument* document = nullptr);
    // The pane lets its spell checker go first.
    ~KMScriptView() override;

    int GetType() const override;
    std::int32_t GetDisplayMode() const override;
    void SetDisplayMode(std::int32_t mode) override;
    // A panel split from another script panel starts at its scroll position; answers the other
    // view's kind.
    int CopyFrom(KVView& other) override;
    bool IsRichTextView() const override { return false; }
    // The script's text follows its script itself and repaints the lines and page decorations the
    // change touched: a key typed repaints its lines, not the panel.
    void ScriptChanged() override {}

    // The document takes the view's spelling manager (replacing the window's), which accepts the
    // document's own words (its characters' names, its SmartType entries): those it has now and,
    // each time the document finishes opening, those it has then; what was marked is checked again.
    void AttachSpelling(KVFolioDocument& document);
    const std::shared_ptr<KVFolioTextSpellMgr>& GetSpellMgr() const { return mSpellMgr; }

    KMScriptViewController& GetScriptController() const;
    KVSPText* GetSPText() const;

    // "document has finished opening" from the attached document: its words are learned again.
    // Otherwise nothing while the view is hidden; "Undo Occurred" of the text while another panel has the
    // focus brings this pane up to date; the rest goes to the text view's handling.
    void Notify(const KVNotification& notification) override;

protected:
    void RegisterNotifications() override;
    // Brings the pane up to date with its text after an undo made elsewhere.
    virtual void RefreshAfterUndo();

private:
    void InitializeSpelling(const std::shared_ptr<KVSPText>& text);
    void LearnDocumentWords(const KVNotification& notification);

    std::shared_ptr<KVFolioTextSpellMgr> mSpellMgr;
    // The attached document, as the sender of its opening notifications; never dereferenced.
    const void* mWordsSender = nullptr;
};
