#include "interchange/Compare/KVCompareDocument.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string_view>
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
                                     CancelTest cancelled, Pasting pasting, int partLength)
    : mFirst(first),
      mSecond(second),
      mTarget(target),
      mCancelled(std::move(cancelled)),
      mPasting(pasting),
      mPartLength(std::max(partLength, 1)) {}

KVCompareDocument::~KVCompareDocument() = default;

KVSequence KVCompareDocument::FindCommon(const KVSequence& a, const KVSequence& b, std::size_t* entries,
                                         const CancelTest& cancelled) {
    const int n = static_cast<int>(a.size());
    const int m = static_cast<int>(b.size());
    // Numbering of B's texts (from 1; 0 for a text B lacks) and each 1-based B position's number.
    std::unordered_map<std::string_view, int> numbers;
    numbers.reserve(static_cast<std::size_t>(m));
    std::vector<int> numberAt(static_cast<std::size_t>(m + 1), 0);
    for (int j = 0; j < m; ++j) {
        const auto [it, added] =
            numbers.emplace(b[static_cast<std::size_t>(j)].text, static_cast<int>(numbers.size()) + 1);
        numberAt[static_cast<std::size_t>(j + 1)] = it->second;
    }
    // The level table is built column by column of A rather than level by level: `thresholds`
    // holds, for each level, the smallest B position at which A's columns so far reach that
    // level (the level's last entry), ascending. Column i lowers a level's threshold exactly when
    // one of its text's B positions lies strictly between the level below's threshold and its
    // own (the smallest such position is the new one), or opens the next level with its first
    // position past the top threshold. Only positions that are no threshold can do either, so
    // each text keeps the set of its positions that are none: the column visits those below the
    // top threshold and one past it. Where the scripts agree nearly everywhere, nearly every
    // shared position is a threshold and a column costs a few steps, not one per level; the
    // entries are those of the level-by-level search.
    std::vector<std::set<int>> free(numbers.size() + 1);
    for (int j = 1; j <= m; ++j) {
        std::set<int>& positions = free[static_cast<std::size_t>(numberAt[static_cast<std::size_t>(j)])];
        positions.insert(positions.end(), j);
    }
    using Level = std::vector<std::pair<int, int>>;
    std::vector<Level> levels;
    std::vector<int> thresholds;
    std::vector<std::pair<std::size_t, int>> lowered;
    std::size_t kept = 0;
    for (int i = 1; i <= n; ++i) {
        if (cancelled && i % kColumnsPerAsk == 0 && cancelled()) break;
        const auto found = numbers.find(a[static_cast<std::size_t>(i - 1)].text);
        if (found == numbers.end()) continue;
        std::set<int>& positions = free[static_cast<std::size_t>(found->second)];
        lowered.clear();
        for (const int position : positions) {
            const std::size_t level = static_cast<std::size_t>(
                std::lower_bound(thresholds.begin(), thresholds.end(), position) - thresholds.begin());
            if (lowered.empty() || lowered.back().first != level) lowered.emplace_back(level, position);
            if (level == thresholds.size()) break;
        }
        for (const auto& [level, position] : lowered) {
            if (level == thresholds.size()) {
                thresholds.push_back(position);
                levels.emplace_back();
            } else {
                const int old = thresholds[level];
                free[static_cast<std::size_t>(numberAt[static_cast<std::size_t>(old)])].insert(old);
                thresholds[level] = position;
            }
            levels[level].emplace_back(i, position);
            positions.erase(position);
            ++kept;
        }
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
    // Joined passages are built in texts of their own, which are never laid out, each passage at
    // the end of the last one; each passage on its own goes straight into the target.
    if (mPasting == Pasting::kJoined && (mParts.empty() || mParts.back()->GetTextLength() >= mPartLength)) {
        mParts.push_back(std::make_unique<KVFolioText>());
        mParts.back()->SuspendDrawing();
    }
    KVFolioText& into = mPasting == Pasting::kJoined ? *mParts.back() : *mTarget;
    const int end = into.GetTextLength();
    if (range.end > range.start) {
        std::unique_ptr<KVFolioText> copy = source.CopyRangeToNewText(KVRangeSpec(range.start, range.end));
        into.PasteText(*copy, KVRangeSpec(end, end));
        // The target's paste leaves out a final paragraph break and the spaces after the last
        // word: they are put in after it in the passage's last format, so that the result holds
        // the passage exactly. The result text's own paste keeps them.
        if (mPasting == Pasting::kEach) {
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

void KVCompareDocument::JoinParts() {
    // A paste tidies the formats of the whole text it goes into: pasting every passage onto one
    // growing text would cost the square of the passages' count. Passages go into parts of a
    // bounded length, and the parts onto the first, once each.
    for (std::size_t i = 1; i < mParts.size(); ++i) {
        const int end = mParts.front()->GetTextLength();
        if (mParts[i]->GetTextLength() > 0) mParts.front()->PasteText(*mParts[i], KVRangeSpec(end, end));
        mParts[i].reset();
    }
    if (mParts.size() > 1) mParts.resize(1);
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
    const KVSequence common = FindCommon(a, b, nullptr, mCancelled);
    if (Cancelled()) return false;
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
    std::size_t asked = 0;
    for (const KVSequenceElement& element : common) {
        if (++asked % kColumnsPerAsk == 0 && Cancelled()) return false;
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
        // Joined, the whole result is built apart, without layout, and goes into the target in
        // one paste, laid out once when drawing resumes.
        const KVSequence a = ParagraphSequence(*mFirst);
        const KVSequence b = Cancelled() ? KVSequence() : ParagraphSequence(*mSecond);
        done = !Cancelled() && CompareSequences(a, b, 1);
        if (done) FlushPassage();
        mPassage.waiting = false;
        if (done) JoinParts();
        if (done && !mParts.empty() && mParts.front()->GetTextLength() > 0)
            mTarget->PasteText(*mParts.front(), KVRangeSpec(0, 0), KVSPText::TrailingWhiteSpace::kKeep);
        mParts.clear();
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
