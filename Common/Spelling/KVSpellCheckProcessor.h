#pragma once
// KVSpellCheckProcessor: the idle-time processor that checks the spelling of one text.

#include <memory>
#include <vector>

#include "Common/Text/KVTextProcessor.h"

class KVSpellCheck;

// Hands the dirty text, chunk by chunk, to its spelling engine; where the engine's results
// change, the marks that changed are redrawn and an invalidation is posted so that every view of the text
// draws the new misspellings. Shares the engine with the text's spelling manager.
class KVSpellCheckProcessor : public KVTextProcessor {
public:
    // Periodic calls per second.
    static constexpr double kFrequency = 2.0;

    // The engine must not be null (KVException otherwise).
    KVSpellCheckProcessor(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine,
                          Registration registration);
    ~KVSpellCheckProcessor() override;

    KVSpellCheck& GetEngine() const { return *mEngine; }
    const std::shared_ptr<KVSpellCheck>& GetSharedEngine() const { return mEngine; }

    // Also ready when text went unchecked and the engine is ready now.
    bool IsReady() override;
    // Work done while the engine is not ready checks nothing: it is remembered as unchecked.
    void ProcessText(Range* range, std::vector<Range>& redo) override;
    // The engine follows the edit (its findings move with the text).
    void DidChangeText(int offset, int delta) override;
    // Follows the writer's switch of checking as one types first: off drops every mark at once
    // (redrawing those in view), on queues the whole text; then, once the engine is ready, the text
    // that went unchecked before (QueueUncheckedText); then the pending work. A pass that
    // finds text in view which the last pass did not show (the script just opened, scrolled or
    // its window made larger) checks all the pending text in view, so that the page the writer
    // looks at is marked at once; otherwise the budget holds, which bounds a pass while typing.
    void Process(int budget) override;

    // Called once an edit or a caret move has settled. While the edits waiting to be checked lie
    // within the word at the caret (and their margins), the writer is still typing that word and
    // nothing is done; once they reach beyond it (a space or a Return after the word, a Backspace
    // or a move that left it) that work is checked at once, as one idle pass would check it, so
    // that the word left behind is marked without waiting for the next pass. Work larger than a
    // pass's chunk (a re-check of the visible text) is left to the passes. Answers whether it
    // checked.
    bool FollowCaret();

    // Whether some text was taken from the queue while the engine was not ready.
    bool HasUncheckedText() const { return mUncheckedText; }
    // Queues the whole text once more when some of it went unchecked and the engine is ready
    // now; answers whether it did. Text that was checked is never queued again here: edits
    // queue their own surroundings.
    bool QueueUncheckedText();

private:
    std::shared_ptr<KVSpellCheck> mEngine;
    bool mUncheckedText = false;
    // Checking as one types, as last seen.
    bool mAutoCheck = true;
    // The text in view at the last pass that checked, kept in step with edits; unresolved before
    // the first.
    Range mShown;
};
