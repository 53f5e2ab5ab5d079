#pragma once
// KVProofreaderContext: the state of one format-assistant run over the front window's text.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVSmartRanges.h"

class KVFolioText;
class KVTextDisplay;

// Which text display the run works on (the front window's, as the finder answers it when the
// context is made or re-bound), the current paragraph (the one around the selection, with its
// return) and where the writer chose to ignore a rule, for the run's life. Offers the paragraph
// moves and edits that the rules and fixes use. Without a display every query answers null or 0
// and every edit does nothing. The display is not owned. Main thread only.
class KVProofreaderContext {
public:
    using Range = KVGenericRange<int>;
    // Answers the front window's text display, null without one.
    using DisplayFinder = std::function<KVTextDisplay*()>;

    // The undo steps of the edits.
    static constexpr int kReplaceAction = 18;
    static constexpr int kDeleteAction = 2;

    // Binds to the display the finder answers now.
    explicit KVProofreaderContext(DisplayFinder finder);

    bool HasDisplay() const { return mDisplay != nullptr; }
    KVTextDisplay* GetDisplay() const { return mDisplay; }
    // Re-binds to the finder's display; true when there is one and it is not the one bound before.
    bool UpdateDisplay();
    // The bound display's text; null when it shows no folio text.
    KVFolioText* GetText() const;
    // In UTF-16 units; 0 without a text.
    int GetTextLength() const;
    // The element type of the paragraph at the selection start for a screenplay text, else 0.
    int GetElementTypeAtSelection() const;

    // The current paragraph, with its return; unresolved without a text.
    Range GetCurrentParagraph() const;
    // A new text holding a copy of the current paragraph; null when that paragraph is empty and
    // ends the text.
    std::unique_ptr<KVFolioText> CopyCurrentParagraph() const;
    // As one undo step, the current paragraph's characters become the replacement's; the
    // paragraph keeps its own return (a replacement's trailing return is not doubled, and one
    // without a return does not join the paragraph to the next). The caret goes one before the
    // selection start found afterwards, within the text.
    void ReplaceCurrentParagraph(KVFolioText& replacement);
    // As one undo step, deletes the current paragraph with its return; the caret goes one before
    // the selection start, at 0 when that is 0.
    void DeleteCurrentParagraph();
    // Selects the current paragraph in the text and answers its range.
    Range SelectCurrentParagraph();
    // Selects the next paragraph (forward) or the previous one, wrapping round at the end and at
    // the start of the text, and answers its range.
    Range SelectAdjacentParagraph(bool forward);
    // The display selects the range.
    void SelectRange(const Range& range);
    // The display refreshes its state, then the text stops drawing until EndUpdate.
    void BeginUpdate();
    // The text draws again; once it is no longer suspended, the selection is scrolled into view.
    void EndUpdate();

    // The rule is ignored over the range for the rest of the run (empty ranges are dropped).
    void IgnoreRuleAt(const std::string& rule, const Range& range);
    // Whether a range ignored for the rule holds the whole range.
    bool IsRuleIgnoredAt(const std::string& rule, const Range& range) const;

private:
    Range ParagraphAround(int offset) const;
    void PutCaret(int offset);

    DisplayFinder mFinder;
    KVTextDisplay* mDisplay = nullptr;
    std::map<std::string, KVSmartRanges<Range>> mIgnored;
};
