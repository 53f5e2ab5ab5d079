#include "FolioText/Spelling/KVFolioTextSpellMgr.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVIgnoreUncapPolicy.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Spelling/KVSpellingInvalidateRangeMessage.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"

namespace {

using Range = KVFolioTextSpellMgr::Range;
using Mark = KVFolioTextSpellMgr::Mark;

constexpr char16_t kCarriageReturn = 13;

// Words end at the word separators, the sentence punctuation and the colon.
bool EndsWord(char16_t c) {
    return c == kCarriageReturn || c == u':' ||
           KVWordSeparators::IsSeparator(c, KVWordSeparators::Punctuation::kSeparating);
}

// Marks that belong to a word but not to its spelling.
bool IsTrimmed(char16_t c) {
    return c == u'\'' || c == 0x2018 || c == 0x2019 || c == u'-' || c == u'_';
}

bool IsLowerCase(char16_t c) {
    return KVString::ToUpperChar(c) != c;
}

// A letter or digit for the purpose of finding the first word of a sentence.
bool IsWordCharacter(char16_t c) {
    return !EndsWord(c) && !IsTrimmed(c);
}

bool IsSentenceTerminator(char16_t c) {
    return c == u'.' || c == u'!' || c == u'?';
}

// Marks in text order; the same range with another finding sorts by the finding.
bool BeforeMark(const Mark& a, const Mark& b) {
    if (a.range.start != b.range.start) return a.range.start < b.range.start;
    if (a.range.end != b.range.end) return a.range.end < b.range.end;
    return a.finding < b.finding;
}

// For each unit, whether a word whose first letter or digit is there opens its sentence: nothing
// but punctuation and spaces lies between the word and the start of its sentence, or of its
// paragraph. A sentence starts, within its paragraph, at the first character after a terminator
// and the spaces behind it (one at least), and that character ends no sentence itself: the rule
// of the text's sentence ranges, taken in one pass over the paragraphs' units.
std::vector<bool> SentenceOpenings(const KVString::UTF16String& units) {
    const int n = static_cast<int>(units.size());
    const auto unit = [&units](int i) { return units[static_cast<std::size_t>(i)]; };
    std::vector<bool> opens(units.size(), false);
    for (int paragraph = 0; paragraph < n;) {
        int end = paragraph;
        while (end < n && unit(end) != kCarriageReturn) ++end;
        bool seeking = true;
        for (int i = paragraph; i < end; ++i) {
            if (seeking && IsWordCharacter(unit(i))) {
                opens[static_cast<std::size_t>(i)] = true;
                seeking = false;
            }
            if (!IsSentenceTerminator(unit(i)) || i + 1 >= end || unit(i + 1) != u' ') continue;
            // An ellipsis runs on into what follows it.
            const bool ellipsis = unit(i) == u'.' && i > paragraph && unit(i - 1) == u'.';
            int next = i + 1;
            while (next < end && unit(next) == u' ') ++next;
            if (next >= end) break;
            seeking = !ellipsis && !IsWordCharacter(unit(next));
            if (!seeking && !ellipsis) opens[static_cast<std::size_t>(next)] = true;
            i = next;
        }
        paragraph = end + 1;
    }
    return opens;
}

// ICU's word breaks, for title case.
constexpr int kWordBreaks = 1;

// The part without the punctuation and spaces around it.
std::string WithoutPunctuation(const std::string& part) {
    const auto isMark = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 && !std::isalnum(byte);
    };
    const auto first = std::find_if_not(part.begin(), part.end(), isMark);
    const auto last = std::find_if_not(part.rbegin(), part.rend(), isMark).base();
    return first < last ? std::string(first, last) : std::string();
}

// The offset x after [start, start + length) was deleted.
int AfterDeletion(int x, int start, int length) {
    if (x <= start) return x;
    return x >= start + length ? x - length : start;
}

}  // namespace

KVFolioTextSpellMgr::KVFolioTextSpellMgr(std::weak_ptr<KVFolioText> text,
                                         std::unique_ptr<KVIgnoreUncapPolicy> policy,
                                         std::shared_ptr<KVSpellCheckEngineImp> dictionary)
    : KVSpellCheck(text.lock().get()),
      mText(std::move(text)),
      mPolicy(policy ? std::move(policy) : std::make_unique<KVIgnoreUncapPolicy>()),
      mDictionary(dictionary ? std::move(dictionary) : KVSpellCheckEngineImp::GetShared()) {}

KVFolioTextSpellMgr::~KVFolioTextSpellMgr() {
    mText.reset();
}

// ---- Answers about the text --------------------------------------------------------------

KVTextInterface* KVFolioTextSpellMgr::GetText() const {
    return GetFolioText();
}

KVFolioText* KVFolioTextSpellMgr::GetFolioText() const {
    return mText.lock().get();
}

void KVFolioTextSpellMgr::InvalidateRange(const KVRangeSpec& range, int flag) {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    if (!text) return;
    const KVSpellingInvalidateRangeMessage message(KVRangeSpec(text->GetRange(range)), flag != 0, this);
    KVNotificationCenter::GetInstance().Dispatch(KVNotification(&message, text->GetSubjectSender()));
}

KVWordSeparators::WordInfo KVFolioTextSpellMgr::GetWordAt(int offset) {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    return text ? KVWordSeparators(text.get()).NextWord(offset) : KVWordSeparators::WordInfo{};
}

KVFolioTextSpellMgr::Range KVFolioTextSpellMgr::ResolveRange(const KVRangeSpec& range) {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    return text ? text->GetRange(range) : Range();
}

KVString KVFolioTextSpellMgr::GetSentenceAt(int offset, Range& range) {
    if (!mText.lock()) return KVString();
    return KVSpellCheck::GetSentenceAt(offset, range);
}

// ---- Checking ----------------------------------------------------------------------------

KVSpellCheckDocData* KVFolioTextSpellMgr::GetRangeData() {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    return text ? &text->GetMarkedRanges() : nullptr;
}

bool KVFolioTextSpellMgr::IsEngineReady() const {
    return mDictionary->IsAvailable();
}

bool KVFolioTextSpellMgr::IsEngineReadyNow() const {
    return !mDictionary->IsReadPending() && mDictionary->IsAvailable();
}

bool KVFolioTextSpellMgr::IsAutoCheckOn() const {
    return mDictionary->GetAutoCheck();
}

std::vector<Range> KVFolioTextSpellMgr::ClearAllMarks() {
    std::vector<Range> cleared;
    cleared.reserve(mMarks.size());
    for (const Mark& mark : mMarks) cleared.push_back(mark.range);
    mMarks.clear();
    return cleared;
}

int KVFolioTextSpellMgr::GetDocumentTag() const {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    return text ? static_cast<int>(text->GetMarkedRanges().GetSpellDocumentTag()) : 0;
}

std::vector<std::string> KVFolioTextSpellMgr::GetGuesses(const KVString& word) const {
    return IsEngineReady() ? mDictionary->GetGuesses(word.StdString(), GetDocumentTag())
                           : std::vector<std::string>{};
}

int KVFolioTextSpellMgr::GetState(int) {
    return IsEngineReady() ? 1 : 0;
}

void KVFolioTextSpellMgr::AddLearnedWord(const KVString& word) {
    mDictionary->LearnWord(word.StdString());
}

void KVFolioTextSpellMgr::AddIgnoredWord(const KVString& word) {
    if (const std::shared_ptr<KVFolioText> text = mText.lock())
        text->GetMarkedRanges().AddIgnoredWord(word.StdString());
}

Range KVFolioTextSpellMgr::ParagraphsAround(KVFolioText& text, const Range& range) const {
    const int length = text.GetTextLength();
    const int start = std::clamp(range.start, 0, length);
    const int end = std::clamp(std::max(range.end, start), 0, length);
    const Range first =
        text.GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(start)));
    const Range last = text.GetRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(std::max(start, end - 1))));
    const int from = first.IsUnresolved() ? start : std::min(first.start, start);
    const int to = last.IsUnresolved() ? end : std::max(last.end, end);
    return {std::clamp(from, 0, length), std::clamp(to, 0, length)};
}

std::vector<Mark> KVFolioTextSpellMgr::FindMarks(const Range& range) const {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    if (!text) return {};
    const Range paragraphs = ParagraphsAround(*text, range);
    Range words = paragraphs;
    return FindMarksIn(*text, paragraphs, words);
}

std::vector<Mark> KVFolioTextSpellMgr::FindMarksIn(KVFolioText& text, const Range& paragraphs,
                                                   Range& words) const {
    std::vector<Mark> marks;
    if (paragraphs.IsEmpty()) {
        words = paragraphs;
        return marks;
    }
    const KVString::UTF16String units = text.GetUnicodeText(
        KVRangeSpec(paragraphs), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    // Offsets are counted in the units; a text that answers otherwise is not checked.
    const int n = static_cast<int>(units.size());
    if (n != paragraphs.GetLength()) {
        words = paragraphs;
        return marks;
    }
    const auto unit = [&units](int i) { return units[static_cast<std::size_t>(i)]; };
    // The words to look up: those that meet the range, whole.
    int from = std::clamp(words.start - paragraphs.start, 0, n);
    int to = std::clamp(words.end - paragraphs.start, from, n);
    while (from > 0 && !EndsWord(unit(from - 1))) --from;
    while (to < n && !EndsWord(unit(to))) ++to;
    words = {paragraphs.start + from, paragraphs.start + to};
    const std::vector<bool> opens = SentenceOpenings(units);

    const KVSpellCheckDocData& data = text.GetMarkedRanges();
    const auto ignoredAt = [&](int offset) {
        const auto inside = [offset](const Range& r) { return r.start <= offset && offset < r.end; };
        return std::any_of(data.GetIgnoredRanges().begin(), data.GetIgnoredRanges().end(), inside) ||
               std::any_of(GetIgnoredRanges().begin(), GetIgnoredRanges().end(), inside);
    };
    const KVSpellCheckEngineImp& engine = *mDictionary;
    const bool ready = engine.IsAvailable();
    if (!engine.GetAutoCheck()) return marks;
    const bool checkCapitals = engine.GetCheckCapitalization();
    const bool checkRepeats = engine.GetCheckRepeatedWords();
    const int tag = static_cast<int>(data.GetSpellDocumentTag());
    // The word before, for doubled words: its units, and whether it ends where its spelling does.
    int previousFirst = -1;
    int previousLast = -1;
    bool previousBare = false;
    for (int i = 0; i < n;) {
        if (EndsWord(unit(i))) {
            ++i;
            continue;
        }
        const int raw = i;
        int first = i;
        int last = i;
        while (last < n && !EndsWord(unit(last))) ++last;
        i = last;
        const int rawEnd = last;
        // Outside the range only the words that open a sentence or repeat the word before can
        // have changed: that depends on the text before them.
        const bool looked = first >= from && last <= to;
        while (first < last && IsTrimmed(unit(first))) ++first;
        while (last > first && IsTrimmed(unit(last - 1))) --last;
        if (first == last) {
            previousBare = false;
            continue;
        }
        // A doubled word: the same word again (without regard to case) after nothing but spaces
        // and tabs, in the same paragraph.
        bool doubled = false;
        if (checkRepeats && previousBare && first == raw && last - first == previousLast - previousFirst) {
            bool gap = previousLast < raw;
            for (int k = previousLast; gap && k < raw; ++k) gap = unit(k) == u' ' || unit(k) == u'\t';
            for (int k = 0; gap && k < last - first; ++k) {
                const char16_t a = unit(first + k);
                const char16_t b = unit(previousFirst + k);
                gap = a == b || KVString::ToLowerChar(a) == KVString::ToLowerChar(b);
            }
            doubled = gap;
        }
        previousFirst = first;
        previousLast = last;
        previousBare = last == rawEnd;
        const bool opening = checkCapitals && opens[static_cast<std::size_t>(first)] &&
                             IsLowerCase(unit(first)) && !(first > 0 && unit(first - 1) == u'(');
        if (!looked && !opening && !doubled) continue;
        const int start = paragraphs.start + first;
        const KVString spelling = KVString::FromUTF16(
            units.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
        if (ignoredAt(start)) continue;
        // The document's own words are right; a repeat or a small sentence start they still are.
        const bool ownWord = data.GetIgnoredWords().contains(spelling.StdString()) ||
                             mDocumentWords.contains(spelling.StdString());
        const Range word(start, paragraphs.start + last);
        if (ready && !ownWord && engine.CheckWord(spelling.StdString(), 0, tag) != KVSpellResult::kNone) {
            if (looked) marks.push_back({word, Finding::kMisspelled});
            continue;
        }
        if (doubled) {
            marks.push_back({word, Finding::kDoubled});
            continue;
        }
        if (opening && !mPolicy->ShouldIgnore(start)) marks.push_back({word, Finding::kUncapitalised});
    }
    return marks;
}

bool KVFolioTextSpellMgr::CheckRange(KVTextInterface&, Range* range) {
    mChangedMarks.clear();
    const std::shared_ptr<KVFolioText> text = mText.lock();
    if (!text || !range) return false;
    const Range paragraphs = ParagraphsAround(*text, *range);
    Range words = *range;
    const std::vector<Mark> found = FindMarksIn(*text, paragraphs, words);
    // The marks of the paragraphs are replaced, a mark stretched over their edge by an edit with
    // them. Outside the words looked up, a misspelling stays what it was; the sentence openings
    // were found afresh. The marks are in text order and do not overlap.
    const auto from = std::find_if(mMarks.begin(), mMarks.end(),
                                   [&](const Mark& mark) { return mark.range.end > paragraphs.start; });
    const auto to = std::find_if(from, mMarks.end(),
                                 [&](const Mark& mark) { return mark.range.start >= paragraphs.end; });
    std::vector<Mark> marks;
    marks.reserve(static_cast<std::size_t>(to - from) + found.size());
    for (auto at = from; at != to; ++at) {
        const Range& r = at->range;
        const bool kept = mDictionary->GetAutoCheck() && at->finding == Finding::kMisspelled &&
                          r.start >= paragraphs.start && r.end <= paragraphs.end &&
                          (r.end <= words.start || r.start >= words.end);
        if (kept) marks.push_back(*at);
    }
    marks.insert(marks.end(), found.begin(), found.end());
    std::sort(marks.begin(), marks.end(), BeforeMark);
    std::vector<Mark> changed;
    std::set_symmetric_difference(from, to, marks.begin(), marks.end(), std::back_inserter(changed),
                                  BeforeMark);
    for (const Mark& mark : changed) mChangedMarks.push_back(mark.range);
    const auto at = mMarks.erase(from, to);
    mMarks.insert(at, marks.begin(), marks.end());
    *range = words;
    return !changed.empty();
}

std::vector<KVFolioTextSpellMgr::Range> KVFolioTextSpellMgr::GetChangedMarks(const Range&) const {
    return mChangedMarks;
}

std::pair<int, int> KVFolioTextSpellMgr::FindMisspelling(const KVRangeSpec& spec) {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    if (!text) return {-1, -1};
    const Range range = text->GetRange(spec);
    if (range.IsUnresolved()) return {-1, -1};
    const Range paragraphs = ParagraphsAround(*text, range);
    Range words = paragraphs;
    for (const Mark& mark : FindMarksIn(*text, paragraphs, words))
        if (mark.range.start >= range.start && mark.range.start < std::max(range.end, range.start + 1))
            return {mark.range.start, mark.range.end};
    return {-1, -1};
}

void KVFolioTextSpellMgr::SetDocumentWords(const std::set<std::string>& entries) {
    std::set<std::string> words;
    for (const std::string& entry : entries) {
        std::size_t from = 0;
        while (from <= entry.size()) {
            const std::size_t to = std::min(entry.find_first_of(" \\-", from), entry.size());
            const std::string part = WithoutPunctuation(entry.substr(from, to - from));
            from = to + 1;
            if (part.empty()) continue;
            KVString upper(part);
            upper.ToUpper();
            KVString title(part);
            title.ToLower();
            title.ToTitleCase(kWordBreaks);
            KVString lower(part);
            lower.ToLower();
            words.insert({part, upper.StdString(), title.StdString(), lower.StdString()});
        }
    }
    if (words == mDocumentWords) return;
    mDocumentWords = std::move(words);
    InvalidateRange(kDocumentRangeSpec, 0);
}

void KVFolioTextSpellMgr::TextChanged(int offset, int delta) {
    for (Mark& mark : mMarks) {
        Range& r = mark.range;
        if (delta > 0) {
            if (r.start >= offset) {
                r.start += delta;
                r.end += delta;
            } else if (r.end > offset) {
                r.end += delta;
            }
        } else {
            r.start = AfterDeletion(r.start, offset, -delta);
            r.end = AfterDeletion(r.end, offset, -delta);
        }
    }
    std::erase_if(mMarks, [](const Mark& mark) { return mark.range.IsEmpty(); });
}
