/*
 * Feeds the search engine characters, ranges and edits from whichever display the source answers
 * at the moment of each call. GetCharAt serves the engine's reads from one cached block, and
 * ReadUnitsAround refills it on a miss. A hit is judged by offset alone, so the block stays in use
 * until ForgetUnits clears it or a miss replaces it. BeginReplaceAll and EndReplaceAll bracket a
 * pass with the text's drawing suspended; SetSelection, ReplaceSelection and ShowSelection look at
 * that state to leave out their drawing.
 */
#include "aids/find/KVFolioFindReplace.h"

#include <algorithm>

#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVUserLiason.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Display/StSetDisplayPane.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioCharacters.h"

namespace {

// How many units one read of the text takes in: enough that a pass reads the text in few
// copies, few enough that a read after each replacement costs little.
constexpr int kUnitBlockSize = 2048;
// Of a block read going forwards, the units before the one asked for (a backward step after a
// mismatch stays inside it).
constexpr int kUnitsBehind = 64;

bool IsApostrophe(char16_t unit) {
    return unit == u'\'' || unit == u'\u2018' || unit == u'\u2019';
}

}  // namespace

KVFolioFindReplace::KVFolioFindReplace(DisplaySource displaySource)
    : mDisplaySource(std::move(displaySource)) {}

KVFolioFindReplace::~KVFolioFindReplace() = default;

KVTextDisplay* KVFolioFindReplace::GetTextDisplay() {
    // An empty display source counts as no display; calling an empty std::function would throw.
    return mDisplaySource ? mDisplaySource() : nullptr;
}

KVFolioText* KVFolioFindReplace::GetText() {
    KVTextDisplay* display = GetTextDisplay();
    return display ? dynamic_cast<KVFolioText*>(display->GetTextInterface()) : nullptr;
}

bool KVFolioFindReplace::IsWordBoundary(char16_t unit) {
    // Tested before the classes, so an apostrophe is refused even where the class test would count
    // it as punctuation.
    if (IsApostrophe(unit)) return false;
    return KVFolioUtils::IsUnitOfClass(unit, KVFolioUtils::kClassSpace | KVFolioUtils::kClassPunctuation);
}

// The range is half-open, so match.end is the first unit after the match. The two ends of the text
// count as boundaries without a read. In "cat's" the match [0, 3) passes at the start, but unit 3
// is an apostrophe and the whole-word search refuses it.
bool KVFolioFindReplace::AcceptMatch(Words words, const KVGenericRange<int>& match) {
    KVFolioText* text = GetText();
    if (!text) return false;
    if (words == Words::kAnywhere) return true;
    if (match.start > 0 && !IsWordBoundary(GetCharAt(match.start - 1))) return false;
    if (match.end < text->GetTextSize() && !IsWordBoundary(GetCharAt(match.end))) return false;
    return true;
}

KVGenericRange<int> KVFolioFindReplace::GetTextRange() {
    KVFolioText* text = GetText();
    return text ? text->ResolveRange(KVDocumentRangeSpec()) : KVGenericRange<int>();
}

char16_t KVFolioFindReplace::GetCharAt(int offset) {
    const int blockEnd = mUnits.start + static_cast<int>(mUnits.units.size());
    if (mUnits.text && offset >= mUnits.start && offset < blockEnd) {
        mLastOffset = offset;
        return mUnits.units[static_cast<std::size_t>(offset - mUnits.start)];
    }
    KVFolioText* text = GetText();
    // An offset outside the text answers the end character and leaves both the block and
    // mLastOffset as they were.
    if (!text || offset < 0 || offset >= text->GetTextSize()) return KVFolioText::kEndCharacter;
    // The read comes before mLastOffset is updated, because it compares the new offset with the
    // old one to tell the direction.
    ReadUnitsAround(*text, offset);
    mLastOffset = offset;
    return mUnits.units[static_cast<std::size_t>(offset - mUnits.start)];
}

// Reads a block that holds the offset, reaching ahead of it in the direction of the last reads.
void KVFolioFindReplace::ReadUnitsAround(KVFolioText& text, int offset) {
    const bool backwards = mUnits.text == &text && offset < mLastOffset;
    // For offset 5000 in a long text, a forward read takes [4936, 6984) and a backward one [3016,
    // 5064): 1984 units on the side the search is heading for, or one more or less, and 64 on the
    // other.
    const int start = std::max(0, backwards ? offset - kUnitBlockSize + kUnitsBehind : offset - kUnitsBehind);
    const int end = std::min(text.GetTextSize(), start + kUnitBlockSize);
    mUnits.text = &text;
    mUnits.start = start;
    mUnits.units = text.GetUnicodeText(KVRangeSpec(start, end), KVFolioText::CaseMapping::kAsStored,
                                       KVFolioText::EmbeddedMarks::kKeep);
    // If the text hands back fewer units than asked for, the block is padded up to the offset, so
    // that GetCharAt's index stays inside it.
    if (offset - start >= static_cast<int>(mUnits.units.size()))
        mUnits.units.resize(offset - start + 1, KVFolioText::kEndCharacter);
}

void KVFolioFindReplace::ForgetUnits() {
    // With the text pointer null the next read misses, and it is laid out as a forward one.
    mUnits.Clear();
}

KVGenericRange<int> KVFolioFindReplace::GetSelectionRange() {
    KVTextDisplay* display = GetTextDisplay();
    return display ? display->GetSelection() : KVGenericRange<int>();
}

// While a replace-all has the text's drawing suspended, the matches it selects are not drawn.
void KVFolioFindReplace::SetSelection(const KVRangeSpec& range) {
    KVTextDisplay* display = GetTextDisplay();
    if (!display) return;
    const KVFolioText* text = GetText();
    display->SetSelection(range, !(text && text->IsDrawingSuspended()));
}

bool KVFolioFindReplace::RefuseEdits() {
    KVFolioText* text = GetText();
    if (!text || !text->IsSecured()) return false;
    if (KVUserLiason* liaison = KVUserLiason::TryGetInstance()) liaison->Beep();
    return true;
}

bool KVFolioFindReplace::ReplaceSelection(const KVString& replacement, const KVString& find) {
    KVTextDisplay* display = GetTextDisplay();
    KVFolioText* text = GetText();
    if (!display || !text || find.IsEmpty() || text->IsSecured()) return false;
    const KVGenericRange<int> selection = display->GetSelection();
    KVString selected = text->GetText(KVRangeSpec(selection), KVFolioText::CaseMapping::kAsStored,
                                      KVFolioText::EmbeddedMarks::kKeep);
    KVString wanted = find;
    // Both copies are straightened, so a curly quote in the text equals a straight one in the find
    // text. The comparison ignores case whatever the search's case option was.
    selected.StraightenQuotes();
    wanted.StraightenQuotes();
    if (!selected.EqualsNoCase(wanted)) return false;
    // Nothing is drawn while a replace-all has the drawing suspended: no drawing bracket either.
    const KVScopedDrawPrep drawing(display, text->IsDrawingSuspended() ? KVScopedDrawPrep::Arming::kDisarmed
                                                                       : KVScopedDrawPrep::Arming::kArmed);
    display->ReplaceSelectionText(MatchReplacementCase(selected, replacement));
    return true;
}

KVString KVFolioFindReplace::MatchReplacementCase(const KVString& found, const KVString& replacement) {
    // Without this early return a change of case alone could be undone: "Usa" replaced by "usa"
    // would be capitalised back to "Usa".
    if (found.CompareNoCase(replacement) == 0) return replacement;
    KVString matched = replacement;
    if (found.IsUpperCase()) {
        matched.ToUpper();
        return matched;
    }
    const std::u16string units = found.ToUTF16();
    // The second unit must not be a capital: "Cat" turns "dog" into "Dog", while "cAT" leaves it
    // "dog". A single unit does not qualify here.
    const bool capitalised =
        units.size() >= 2 && KVString::IsUpperCaseChar(units[0]) && !KVString::IsUpperCaseChar(units[1]);
    if (capitalised && !matched.IsEmpty()) matched.ToUpperUnicodeRange(0, 1);
    return matched;
}

void KVFolioFindReplace::ShowSelection() {
    KVTextDisplay* display = GetTextDisplay();
    KVFolioText* text = GetText();
    if (!display || !text || text->IsDrawingSuspended()) return;
    StSetDisplayPane pane(*text, display);
    display->ScrollToRange(KVScrollable::kRangeIntoMiddle, KVSelectionRangeSpec());
    display->Refresh();
}

void KVFolioFindReplace::BeginReplaceAll() {
    mSuspendedText = GetText();
    if (mSuspendedText) mSuspendedText->SuspendDrawing();
}

void KVFolioFindReplace::EndReplaceAll() {
    if (mSuspendedText) mSuspendedText->ResumeDrawing(KVFolioText::Redraw::kYes);
    // Cleared so that a second call does not resume the drawing again.
    mSuspendedText = nullptr;
}
