#include "FolioText/Spelling/KVFolioTextSpellMgr.h"

#include <algorithm>
#include <cctype>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVIgnoreUncapPolicy.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Spelling/KVSpellDictionary.h"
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
                                         std::shared_ptr<KVSpellDictionary> dictionary)
    : KVSpellCheck(text.lock().get()),
      mText(std::move(text)),
      mPolicy(policy ? std::move(policy) : std::make_unique<KVIgnoreUncapPolicy>()),
      mDictionary(dictionary ? std::move(dictionary) : KVSpellDictionary::GetShared()) {}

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

bool KVFolioTextSpellMgr::IsEngineReady() const {
    return mDictionary->IsReady();
}

std::vector<std::string> KVFolioTextSpellMgr::GetGuesses(const KVString& word) const {
    return IsEngineReady() ? mDictionary->GetGuesses(word) : std::vector<std::string>{};
}

int KVFolioTextSpellMgr::GetState(int) {
    return IsEngineReady() ? 1 : 0;
}

void KVFolioTextSpellMgr::AddLearnedWord(const KVString& word) {
    mDictionary->Learn(word);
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
    return FindMarksIn(*text, ParagraphsAround(*text, range));
}

std::vector<Mark> KVFolioTextSpellMgr::FindMarksIn(KVFolioText& text, const Range& paragraphs) const {
    std::vector<Mark> marks;
    if (paragraphs.IsEmpty()) return marks;
    const KVString::UTF16String units = text.GetUnicodeText(
        KVRangeSpec(paragraphs), KVFolioText::CaseMapping::kAsStored, KVFolioText::EmbeddedMarks::kKeep);
    // Offsets are counted in the units; a text that answers otherwise is not checked.
    if (static_cast<int>(units.size()) != paragraphs.GetLength()) return marks;
    const KVSpellCheckDocData& data = text.GetMarkedRanges();
    const auto ignoredAt = [&](int offset) {
        const auto inside = [offset](const Range& r) { return r.start <= offset && offset < r.end; };
        return std::any_of(data.GetIgnoredRanges().begin(), data.GetIgnoredRanges().end(), inside) ||
               std::any_of(GetIgnoredRanges().begin(), GetIgnoredRanges().end(), inside);
    };
    const bool ready = mDictionary->IsReady();
    const int n = static_cast<int>(units.size());
    for (int i = 0; i < n;) {
        if (EndsWord(units[static_cast<std::size_t>(i)])) {
            ++i;
            continue;
        }
        int first = i;
        int last = i;
        while (last < n && !EndsWord(units[static_cast<std::size_t>(last)])) ++last;
        i = last;
        while (first < last && IsTrimmed(units[static_cast<std::size_t>(first)])) ++first;
        while (last > first && IsTrimmed(units[static_cast<std::size_t>(last - 1)])) --last;
        if (first == last) continue;
        const int start = paragraphs.start + first;
        const Range word(start, paragraphs.start + last);
        const KVString spelling = KVString::FromUTF16(
            units.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(last - first)));
        if (ignoredAt(start) || data.GetIgnoredWords().contains(spelling.StdString()) ||
            mDocumentWords.contains(spelling.StdString()))
            continue;
        if (ready && !mDictionary->IsCorrect(spelling)) {
            marks.push_back({word, Finding::kMisspelled});
            continue;
        }
        if (!IsLowerCase(units[static_cast<std::size_t>(first)]) || mPolicy->ShouldIgnore(start)) continue;
        // The first word of its sentence: nothing but punctuation between the sentence's start
        // (never before the paragraph) and the word. The sentence is looked up inside the word:
        // at a sentence's first character the text answers the sentence before.
        const Range sentence = text.GetRange(KVSentenceRangeSpec(KVRangeSpec(start + 1)));
        const int from = sentence.IsUnresolved() ? 0 : std::max(sentence.start - paragraphs.start, 0);
        bool opens = true;
        for (int k = from; k < first && opens; ++k)
            opens = !IsWordCharacter(units[static_cast<std::size_t>(k)]);
        if (opens) marks.push_back({word, Finding::kUncapitalised});
    }
    return marks;
}

bool KVFolioTextSpellMgr::CheckRange(KVTextInterface&, Range* range) {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    if (!text || !range) return false;
    const Range paragraphs = ParagraphsAround(*text, *range);
    std::vector<Mark> found = FindMarksIn(*text, paragraphs);
    // The marks of the paragraphs are replaced; a mark stretched over their edge by an edit goes
    // with them. The marks are in text order and do not overlap.
    const auto from = std::find_if(mMarks.begin(), mMarks.end(),
                                   [&](const Mark& mark) { return mark.range.end > paragraphs.start; });
    const auto to = std::find_if(from, mMarks.end(),
                                 [&](const Mark& mark) { return mark.range.start >= paragraphs.end; });
    const bool changed = !std::equal(from, to, found.begin(), found.end());
    const auto at = mMarks.erase(from, to);
    mMarks.insert(at, found.begin(), found.end());
    *range = paragraphs;
    return changed;
}

std::pair<int, int> KVFolioTextSpellMgr::FindMisspelling(const KVRangeSpec& spec) {
    const std::shared_ptr<KVFolioText> text = mText.lock();
    if (!text) return {-1, -1};
    const Range range = text->GetRange(spec);
    if (range.IsUnresolved()) return {-1, -1};
    for (const Mark& mark : FindMarksIn(*text, ParagraphsAround(*text, range)))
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
