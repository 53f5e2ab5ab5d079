#include "interchange/Compare/KVCompareDocument.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Undo/KVUndoMgr.h"
#include "script/Aids/KVDualDialogueObject.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"

namespace {

constexpr std::int32_t kStrikeoutBit = 0x800;
const KVColor kOnlyFirstColor(0xFFFF, 0, 0);
const KVColor kOnlySecondColor(0, 0, 0xFFFF);
const KVColor kBothColor(0, 0, 0);
const KVColor kPaper(0xFFFF, 0xFFFF, 0xFFFF);

std::u16string UnitsOf(KVFolioText& text, KVGenericRange<int> range) {
    return text.GetUnicodeText(KVRangeSpec(range.start, range.end), KVFolioText::CaseMapping::kAsStored,
                               KVFolioText::EmbeddedMarks::kStrip);
}

// Lays a text's dual dialogues out as paragraphs while it lives.
class FlatDualDialogues {
public:
    explicit FlatDualDialogues(KVSPText* text) : mText(text) {
        if (mText) mText->ExpandDualDialogues();
    }
    ~FlatDualDialogues() {
        if (!mText) return;
        try {
            mText->RestoreDualDialogues();
        } catch (const std::exception&) {
            // The blocks stay as paragraphs: nothing of the script is lost.
        }
    }

private:
    KVSPText* mText;
};

}  // namespace

KVCompareDocument::KVCompareDocument(KVSPText* first, KVSPText* second, KVSPText* target,
                                     CancelTest cancelled, Pasting pasting)
    : mFirst(first), mSecond(second), mTarget(target), mCancelled(std::move(cancelled)), mPasting(pasting) {}

KVCompareDocument::~KVCompareDocument() = default;

KVSequence KVCompareDocument::FindCommon(const KVSequence& a, const KVSequence& b, std::size_t* entries) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    // Numbering of B's texts, then each number's 1-based positions in B, ascending, after a 0.
    std::unordered_map<std::string, int> numbers;
    std::vector<std::vector<int>> positions(1, std::vector<int>{0, 0});
    for (int j = 0; j < m; ++j) {
        auto [it, added] =
            numbers.emplace(b[static_cast<std::size_t>(j)].text, static_cast<int>(positions.size()));
        if (added) positions.push_back({0});
        positions[static_cast<std::size_t>(it->second)].push_back(j + 1);
    }
    std::vector<int> numberOfA(static_cast<std::size_t>(n + 1), 0);
    for (int i = 1; i <= n; ++i) {
        const auto found = numbers.find(a[static_cast<std::size_t>(i - 1)].text);
        numberOfA[static_cast<std::size_t>(i)] = found == numbers.end() ? 0 : found->second;
    }
    // The level table, sparse: per level its (column, B position) entries in column order.
    using Level = std::vector<std::pair<int, int>>;
    std::vector<Level> levels;
    std::vector<int> cursor(positions.size());
    std::size_t kept = 0;
    int startColumn = 0;
    const Level none;
    for (;;) {
        const Level& previous = levels.empty() ? none : levels.back();
        for (std::size_t v = 0; v < positions.size(); ++v)
            cursor[v] = v == 0 ? 1 : static_cast<int>(positions[v].size()) - 1;
        Level row;
        int j = m + 1;
        std::size_t previousAt = 0;
        // b: the previous level's value at its start column (0 for row 0).
        int b = 0;
        if (!levels.empty()) {
            b = previous.front().second;
            previousAt = 1;
        }
        for (int i = startColumn + 1; i <= n; ++i) {
            const int v = numberOfA[static_cast<std::size_t>(i)];
            const std::vector<int>& list = positions[static_cast<std::size_t>(v)];
            int& c = cursor[static_cast<std::size_t>(v)];
            while (c > 0 && list[static_cast<std::size_t>(c - 1)] > b) --c;
            const int candidate = list[static_cast<std::size_t>(c)];
            if (b < candidate && candidate < j) {
                row.emplace_back(i, candidate);
                j = candidate;
            }
            if (previousAt < previous.size() && previous[previousAt].first == i) {
                b = previous[previousAt].second;
                ++previousAt;
            }
        }
        if (row.empty()) break;
        startColumn = row.front().first;
        kept += row.size();
        levels.push_back(std::move(row));
    }
    if (entries) *entries = kept;
    // Read-out from the last level down: the latest entry of each level before the one above.
    KVSequence common;
    std::vector<KVSequenceElement> reversed;
    int limit = n + 1;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level) {
        auto entry =
            std::find_if(level->rbegin(), level->rend(), [&](const auto& e) { return e.first < limit; });
        if (entry == level->rend()) break;
        limit = entry->first;
        reversed.push_back(a[static_cast<std::size_t>(entry->first - 1)]);
    }
    common.assign(reversed.rbegin(), reversed.rend());
    return common;
}

KVSequence KVCompareDocument::ParagraphSequence(KVSPText& text) {
    KVSequence sequence;
    const int length = text.GetTextLength();
    const std::u16string units = UnitsOf(text, {0, length});
    int start = 0;
    while (start < length || sequence.empty()) {
        int end = start;
        while (end < length && units[static_cast<std::size_t>(end)] != u'\r') ++end;
        KVSequenceElement element;
        element.text = KVString::FromUTF16(units.substr(static_cast<std::size_t>(start),
                                                        static_cast<std::size_t>(end - start)))
                           .StdString();
        const int rangeEnd = std::min(end + 1, length);
        element.range = {start, rangeEnd};
        element.lastInText = rangeEnd >= length;
        sequence.push_back(std::move(element));
        if (rangeEnd <= start) break;
        start = rangeEnd;
    }
    return sequence;
}

KVSequence KVCompareDocument::WordSequence(KVSPText& text, KVGenericRange<int> range) {
    KVSequence sequence;
    const int length = text.GetTextLength();
    const std::u16string units = UnitsOf(text, {range.start, range.end});
    auto at = [&](int offset) { return units[static_cast<std::size_t>(offset - range.start)]; };
    int start = range.start;
    while (start < range.end) {
        int end = start;
        if (at(end) == u'\r') {
            ++end;
        } else {
            while (end < range.end && at(end) != u' ' && at(end) != u'\r') ++end;
            // A word takes the spaces after it.
            while (end < range.end && at(end) == u' ') ++end;
        }
        KVSequenceElement element;
        element.text = KVString::FromUTF16(units.substr(static_cast<std::size_t>(start - range.start),
                                                        static_cast<std::size_t>(end - start)))
                           .StdString();
        element.range = {start, end};
        element.lastInText = end >= length;
        sequence.push_back(std::move(element));
        start = end;
    }
    return sequence;
}

void KVCompareDocument::MergeElements() {
    std::vector<KVElement> merged = mFirst->GetElements().GetElements();
    std::set<std::string> names;
    for (const KVElement& element : merged) names.insert(element.GetName());
    for (const KVElement& element : mSecond->GetElements().GetElements())
        if (names.insert(element.GetName()).second) merged.push_back(element);
    mTarget->GetElements() = KVElementList(std::move(merged));
}

void KVCompareDocument::MarkRange(KVFolioText& text, Origin origin, KVGenericRange<int> range) {
    if (range.end <= range.start) return;
    KVFontDesc desc = KVFontDesc::MakeBackgroundColor(kPaper);
    switch (origin) {
        case kSecondOnly:
            desc.SetTextColor(kOnlySecondColor);
            break;
        case kFirstOnly:
            desc.SetTextColor(kOnlyFirstColor);
            // Only the strikeout bit is applied; the passage's other styles stay.
            desc.SetStyle(kStrikeoutBit);
            break;
        case kBoth:
            desc.SetTextColor(kBothColor);
            break;
    }
    text.SetFontDesc(desc, KVRangeSpec(range.start, range.end), KVFolioText::UndoRecording::kNone);
}

void KVCompareDocument::Emit(const KVSequence& sequence, std::size_t from, std::size_t to, Origin origin) {
    if (from >= to) return;
    const KVGenericRange<int> range{sequence[from].range.start, sequence[to - 1].range.end};
    const bool lastInText = sequence[to - 1].lastInText;
    if (mPasting == Pasting::kEach) {
        PutPassage(origin, range, lastInText);
        return;
    }
    if (mPassage.waiting && mPassage.origin == origin && !mPassage.lastInText &&
        mPassage.range.end == range.start) {
        mPassage.range.end = range.end;
        mPassage.lastInText = lastInText;
        return;
    }
    FlushPassage();
    mPassage = {true, origin, range, lastInText};
}

void KVCompareDocument::FlushPassage() {
    if (!mPassage.waiting) return;
    mPassage.waiting = false;
    PutPassage(mPassage.origin, mPassage.range, mPassage.lastInText);
}

void KVCompareDocument::PutPassage(Origin origin, KVGenericRange<int> range, bool lastInText) {
    KVSPText& source = origin == kSecondOnly ? *mSecond : *mFirst;
    // Joined passages are built in the result text, which is never laid out; each passage on its
    // own goes straight into the target.
    KVFolioText& into = mResult ? *mResult : *mTarget;
    const int end = into.GetTextLength();
    if (range.end > range.start) {
        std::unique_ptr<KVFolioText> copy = source.CopyRangeToNewText(KVRangeSpec(range.start, range.end));
        into.PasteText(*copy, KVRangeSpec(end, end));
        // The target's paste leaves out a final paragraph break and the spaces after the last
        // word: they are put in after it in the passage's last format, so that the result holds
        // the passage exactly. The result text's own paste keeps them.
        if (!mResult) {
            const std::u16string wanted = UnitsOf(source, range);
            const int pastedEnd = into.GetTextLength();
            const std::u16string pasted = UnitsOf(into, {end, pastedEnd});
            if (pasted.size() < wanted.size() && wanted.compare(0, pasted.size(), pasted) == 0) {
                into.InsertTextAt(KVString::FromUTF16(wanted.substr(pasted.size())),
                                  KVRangeSpec(pastedEnd, pastedEnd));
                const KVFontDesc last = source.GetFontDesc(KVRangeSpec(range.end - 1, range.end));
                into.SetFontDesc(last, KVRangeSpec(pastedEnd, into.GetTextLength()),
                                 KVFolioText::UndoRecording::kNone);
            }
        }
    }
    if (lastInText) {
        const int after = into.GetTextLength();
        into.InsertTextAt(KVString("\r"), KVRangeSpec(after, after));
        if (range.end > range.start) {
            const KVFontDesc last = source.GetFontDesc(KVRangeSpec(range.end - 1, range.end));
            into.SetFontDesc(last, KVRangeSpec(after, after + 1), KVFolioText::UndoRecording::kNone);
        }
    }
    MarkRange(into, origin, {end, into.GetTextLength()});
}

bool KVCompareDocument::CompareWords(KVGenericRange<int> first, KVGenericRange<int> second) {
    if (Cancelled()) return false;
    const KVSequence a = WordSequence(*mFirst, first);
    if (Cancelled()) return false;
    const KVSequence b = WordSequence(*mSecond, second);
    if (Cancelled()) return false;
    return CompareSequences(a, b, 2);
}

bool KVCompareDocument::CompareSequences(const KVSequence& a, const KVSequence& b, int phase) {
    const KVSequence common = FindCommon(a, b);
    if (common.empty()) {
        if (phase == 2) {
            Emit(a, 0, a.size(), kFirstOnly);
            Emit(b, 0, b.size(), kSecondOnly);
            return true;
        }
        return CompareWords({0, mFirst->GetTextLength()}, {0, mSecond->GetTextLength()});
    }
    std::size_t i = 0;
    std::size_t j = 0;
    // The stretch in front of the common element (or the tails after the last one).
    auto align = [&](const KVSequenceElement* next) {
        const std::size_t fromA = i;
        const std::size_t fromB = j;
        while (i < a.size() && (!next || !(a[i] == *next))) ++i;
        while (j < b.size() && (!next || !(b[j] == *next))) ++j;
        if (phase == 1 && i > fromA && j > fromB)
            return CompareWords({a[fromA].range.start, a[i - 1].range.end},
                                {b[fromB].range.start, b[j - 1].range.end});
        Emit(a, fromA, i, kFirstOnly);
        Emit(b, fromB, j, kSecondOnly);
        return true;
    };
    for (const KVSequenceElement& element : common) {
        if (!align(&element)) return false;
        Emit(a, i, i + 1, kBoth);
        ++i;
        ++j;
    }
    return align(nullptr);
}

bool KVCompareDocument::Compare() {
    if (!mFirst || !mSecond || !mTarget) return false;
    KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    mTarget->SuspendDrawing();
    MergeElements();
    bool done = false;
    {
        FlatDualDialogues flatFirst(mFirst);
        FlatDualDialogues flatSecond(mSecond == mFirst ? nullptr : mSecond);
        mTarget->SetText(KVString(""), KVRangeSpec(0, mTarget->GetTextLength()));
        if (mPasting == Pasting::kJoined) {
            // The whole result is built apart, without layout, and goes into the target in one
            // paste, laid out once when drawing resumes.
            mResult = std::make_unique<KVFolioText>();
            mResult->SuspendDrawing();
        }
        const KVSequence a = ParagraphSequence(*mFirst);
        const KVSequence b = Cancelled() ? KVSequence() : ParagraphSequence(*mSecond);
        done = !Cancelled() && CompareSequences(a, b, 1);
        if (done) FlushPassage();
        mPassage.waiting = false;
        if (done && mResult && mResult->GetTextLength() > 0)
            mTarget->PasteText(*mResult, KVRangeSpec(0, 0), KVSPText::TrailingWhiteSpace::kKeep);
        mResult.reset();
    }
    if (!done) {
        // A cancelled result is thrown away by the caller.
        mTarget->ResumeDrawing(KVFolioText::Redraw::kNo);
        return false;
    }
    const int length = mTarget->GetTextLength();
    if (length > 0 && mTarget->GetCharacterAt(length - 1) == u'\r')
        mTarget->RemoveRange(KVRangeSpec(length - 1, length));
    KVFontDesc plain;
    plain.SetCustomStyle(0);
    mTarget->SetFontDesc(plain, KVRangeSpec(0, mTarget->GetTextLength()), KVFolioText::UndoRecording::kNone);
    mTarget->SetMoreContinued(mFirst->GetMoreContinued());
    mTarget->ChangeSelection(KVRangeSpec(0, 0), KVFolioText::CaretDisplay::kShown);
    if (KVUndoMgr* undo = mTarget->GetUndoMgr()) undo->ClearAll();
    mTarget->ResumeDrawing(KVFolioText::Redraw::kYes);
    return true;
}
