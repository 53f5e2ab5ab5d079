#pragma once
// KVTextDisplay: a displayed text pane, as the finders and dialogs see it.

class KVFolioText;
class KVRangeSpec;

// A pane showing one text object (not owned; it may be a screenplay or a plain text): it gives
// the text, takes a new selection and scrolls a range into view.
class KVTextDisplay {
public:
    enum class ScrollStrength { kNormal, kStrong };

    explicit KVTextDisplay(KVFolioText* text) : mText(text) {}
    virtual ~KVTextDisplay() = default;

    KVFolioText* GetText() const { return mText; }
    // Makes the range the text's selection, with the caret shown.
    virtual void SetSelection(const KVRangeSpec& selection);
    // Scrolls the range into view; then, when the selection is not empty, tells the text with
    // the selected text and range (a screenplay text offers that to its command delegate).
    virtual void ScrollToRange(ScrollStrength strength, const KVRangeSpec& range);

private:
    KVFolioText* mText;
};
