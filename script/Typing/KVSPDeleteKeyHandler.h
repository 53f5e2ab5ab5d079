#pragma once
// KVSPDeleteKeyHandler: Delete and Forward Delete in a screenplay text.

#include <optional>

#include "script/Elements/KVElement.h"
#include "script/Typing/KVSPKeyHandler.h"
#include "script/Typing/KVSPTypingParagraphs.h"

class KVSPText;

// The Delete keys refuse, with a beep, to join paragraphs of different elements, and with an
// alert to join a locked page to the page before it. Delete takes an empty "()" Parenthetical
// into the paragraph before it, and Shift-Command-Delete empties the caret paragraph; every other
// deletion is the base text's. Owns the element of the caret paragraph at the last Delete key
// (kept by value until the next key), so that a deletion that left the caret in a paragraph of
// another element can give that paragraph its element's style throughout.
class KVSPDeleteKeyHandler final : public KVSPKeyHandler {
public:
    // The text (not owned) outlives its handler.
    explicit KVSPDeleteKeyHandler(KVSPText& text) : mText(text), mParagraphs(text) {}

    bool HandleKey(KVTextKeyEvent& event) override;
    // Every key starts by forgetting the element of the last Delete key.
    void ForgetElement() { mElementAtKey.reset(); }
    // After the key: when the caret paragraph's element is no longer the one at the Delete key,
    // the paragraph is given its current element's style, within the key's undo step.
    void RestyleAfterKey();

private:
    bool IsUnlikeParagraphMerge(const KVTextKeyEvent& event);
    bool RefuseLockedPageDelete(const KVTextKeyEvent& event);
    bool HandleParentheticalDelete(KVTextKeyEvent& event);

    KVSPText& mText;
    KVSPTypingParagraphs mParagraphs;
    std::optional<KVElement> mElementAtKey;
};
