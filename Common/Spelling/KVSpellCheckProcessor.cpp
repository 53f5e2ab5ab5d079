#include "Common/Spelling/KVSpellCheckProcessor.h"

#include <algorithm>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVException.h"
#include "Common/Spelling/KVSpellCheck.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/Text/KVWordSeparators.h"

namespace {

constexpr char16_t kCarriageReturn = 13;

// What ends a word for the checker: a separator, the sentence punctuation, a carriage return or a
// colon.
bool EndsWord(char16_t c) {
    return c == kCarriageReturn || c == u':' ||
           KVWordSeparators::IsSeparator(c, KVWordSeparators::Punctuation::kSeparating);
}

}  // namespace

KVSpellCheckProcessor::KVSpellCheckProcessor(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine,
                                             Registration registration)
    : KVTextProcessor(text, registration), mEngine(std::move(engine)) {
    if (!mEngine) throw KVException("Spell-check processor without an engine", 0);
    mAutoCheck = mEngine->IsAutoCheckOn();
    SetInvoker(KVPeriodicActionFactory::GetInstance().CreateWithFrequency(*this, kFrequency));
}

// The invoker goes first, so that no periodic call reaches a half-destroyed processor.
KVSpellCheckProcessor::~KVSpellCheckProcessor() {
    SetInvoker(nullptr);
}

void KVSpellCheckProcessor::ProcessText(Range* range, std::vector<Range>&) {
    if (!mEngine->IsEngineReadyNow()) {
        mUncheckedText = true;
        return;
    }
    if (!mEngine->CheckRange(GetText(), range)) return;
    for (const Range& marks : mEngine->GetChangedMarks(*range)) NoteChangedMarks(marks);
    mEngine->Invalidate(*range, Priority::kNormal);
}

bool KVSpellCheckProcessor::IsReady() {
    if (mUncheckedText && IsEnabled() && mEngine->IsEngineReadyNow()) return true;
    return KVTextProcessor::IsReady();
}

void KVSpellCheckProcessor::Process(int budget) {
    QueueUncheckedText();
    if (IsEnabled() && mEngine->IsAutoCheckOn() != mAutoCheck) {
        mAutoCheck = !mAutoCheck;
        if (!mAutoCheck) {
            const Range visible = GetVisibleRange();
            for (const Range& mark : mEngine->ClearAllMarks())
                if (mark.Overlaps(visible)) GetText().RedrawRange(mark);
        }
        AddRange(GetDocumentRange(), Priority::kNormal);
    }
    // Nothing pending asks nothing of the text, not even what is in view.
    const bool pending = !GetPriorityRegion().empty() || !GetNormalRegion().empty();
    if (pending && IsEnabled() && IsVisibleOnly() && mEngine->IsEngineReadyNow()) {
        const Range visible = GetVisibleRange();
        if (!visible.IsUnresolved()) {
            const bool newlyShown =
                mShown.IsUnresolved() || visible.start < mShown.start || visible.end > mShown.end;
            if (newlyShown) budget = std::max(budget, visible.GetLength());
            mShown = visible;
        }
    }
    KVTextProcessor::Process(budget);
}

void KVSpellCheckProcessor::DidChangeText(int offset, int delta) {
    mEngine->TextChanged(offset, delta);
    if (mShown.IsUnresolved()) return;
    if (delta > 0) {
        if (offset < mShown.start) mShown.start += delta;
        if (offset <= mShown.end) mShown.end += delta;
    } else {
        // The characters [offset, offset - delta) are gone.
        const auto follow = [offset, delta](int& at) {
            if (at > offset) at = std::max(offset, at + delta);
        };
        follow(mShown.start);
        follow(mShown.end);
    }
}

bool KVSpellCheckProcessor::FollowCaret() {
    const KVRangeRegion& pending = GetPriorityRegion();
    if (!IsEnabled() || pending.empty() || !mEngine->IsEngineReadyNow()) return false;
    // Only the small work of edits is done here; a re-check of the visible or whole text is the
    // passes' work, so that no key waits for it.
    int pendingLength = 0;
    for (const Range& range : pending) pendingLength += range.GetLength();
    if (pendingLength > GetChunkSize()) return false;
    const Range selection = GetSelectionRange();
    if (selection.IsUnresolved()) return false;
    // The word at a caret, looked for no further than the pending work reaches: beyond it the
    // answer is the same.
    const Range work{pending[0].start, pending[pending.size() - 1].end};
    Range word = selection;
    if (selection.IsEmpty()) {
        KVTextInterface& text = GetText();
        const Range document = GetDocumentRange();
        const int leftmost = std::max(document.start, work.start + kEditMargin);
        const int rightmost = std::min(document.end, work.end - kEditMargin);
        while (word.start > leftmost && !EndsWord(text.GetCharacterAt(word.start - 1))) --word.start;
        while (word.end < rightmost && !EndsWord(text.GetCharacterAt(word.end))) ++word.end;
    }
    const Range typing = ExtendRange(word);
    if (selection.IsEmpty() && work.start >= typing.start && work.end <= typing.end) return false;
    Process(GetChunkSize());
    return true;
}

bool KVSpellCheckProcessor::QueueUncheckedText() {
    if (!mUncheckedText || !mEngine->IsEngineReadyNow()) return false;
    mUncheckedText = false;
    AddRange(GetDocumentRange(), Priority::kNormal);
    return true;
}
