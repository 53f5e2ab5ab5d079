/*
 * Walks a text for spelling problems and carries out the user's answer to each one. BeginCheck
 * reads the selection and sets the stretch to search, mCheckRange; FindNextProblem looks for a
 * finding there and moves the stretch on through the text; SelectProblem selects the finding and
 * brings it into view. The actions, such as Replace, Skip and Ignore, work on the walked text's
 * current selection, so the finding has to be selected before they run, and they adjust
 * mCheckRange so that the next search goes on from the right place. Notifications about panes and
 * documents start the walk again or drop it.
 */
#include "aids/Spelling/KVSpellCheckDialog.h"

#include <algorithm>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Spelling/KVSpellCheckDocData.h"
#include "Common/Spelling/KVSpellCheckedTextPane.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVUserLiason.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVScrollable.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Aids/KVIgnoreUncapInParentheticals.h"
#include "script/Text/KVSPText.h"

namespace {

using Range = KVSpellCheckDialog::Range;

using KVNotificationNames::kActiveDocumentChanged;
using KVNotificationNames::kActivePanelChanged;
using KVNotificationNames::kPaneActivated;
using KVNotificationNames::kSelectionChanged;
// Undo actions of the window's edits.
constexpr int kReplaceActionID = 16;
constexpr int kDeleteActionID = 11;

// Text offsets count UTF-16 units, so a replacement is measured in them too; a character outside
// the basic plane counts as 2.
int Units(const KVString& text) {
    return static_cast<int>(text.ToUTF16().size());
}

int CodeOf(KVFolioTextSpellMgr::Finding finding) {
    switch (finding) {
        case KVFolioTextSpellMgr::Finding::kMisspelled:
            return KVSpellResult::kMisspelled;
        case KVFolioTextSpellMgr::Finding::kDoubled:
            return KVSpellResult::kDoubled;
        case KVFolioTextSpellMgr::Finding::kUncapitalised:
            return KVSpellResult::kCapitalization;
    }
    return KVSpellResult::kNone;
}

// A unit is a letter only if its upper and lower forms differ, so digits, punctuation and scripts
// without case do not count.
bool IsLetter(char16_t c) {
    return KVString::ToUpperChar(c) != KVString::ToLowerChar(c);
}

// The replacement with the capitals of the word it replaces: all capitals for a word in capitals
// (of more than one letter), a capital first letter for a capitalised one.
KVString MatchCase(const KVString& found, const KVString& replacement) {
    // "TEH" with "the" gives "THE", "Teh" gives "The", and "teh" leaves the replacement as it is.
    const KVString::UTF16String word = found.ToUTF16();
    KVString::UTF16String units = replacement.ToUTF16();
    if (word.empty() || units.empty()) return replacement;
    int letters = 0;
    bool allUpper = true;
    for (const char16_t c : word) {
        // Units without case are passed over, so the apostrophe in "DON'T" does not keep the word
        // from counting as all capitals.
        if (!IsLetter(c)) continue;
        ++letters;
        allUpper = allUpper && KVString::IsUpperCaseChar(c);
    }
    // A single capital, as in "I", says nothing about the rest of the word, so it falls through to
    // the first-letter rule.
    if (letters > 1 && allUpper) {
        KVString upper = replacement;
        upper.ToUpper();
        return upper;
    }
    // Only the first unit is changed; capitals further inside the replacement stay.
    if (IsLetter(word[0]) && KVString::IsUpperCaseChar(word[0])) units[0] = KVString::ToUpperChar(units[0]);
    return KVString::FromUTF16(units);
}

// Both the straight and the curly apostrophe belong to a word, so ReplaceAll does not find "can"
// inside "can't". A hyphen does not, so the halves of a hyphenated word match separately.
bool IsWordUnit(char16_t c) {
    return IsLetter(c) || (c >= u'0' && c <= u'9') || c == u'\'' || c == 0x2019;
}

}  // namespace

KVSpellCheckDialog::KVSpellCheckDialog(DisplaySource source) : mSource(std::move(source)) {
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    for (const char* name : {kSelectionChanged, kPaneActivated, kActivePanelChanged, kActiveDocumentChanged})
        center.AddObserver(this, name);
}

KVSpellCheckDialog::~KVSpellCheckDialog() {
    // The centre was given a plain pointer to this object, so it has to be taken out before the
    // object is gone. At shutdown the centre may have gone first, and then there is nothing to
    // undo.
    if (KVNotificationCenter* center = KVNotificationCenter::TryGetInstance()) center->RemoveObserver(this);
}

// The source is asked on each call and the display is not kept, so the answer follows the active
// pane and can differ from one call to the next.
KVTextDisplay* KVSpellCheckDialog::GetTextDisplay() const {
    return mSource ? mSource() : nullptr;
}

KVFolioText* KVSpellCheckDialog::GetText() const {
    KVTextDisplay* display = GetTextDisplay();
    return display ? dynamic_cast<KVFolioText*>(display->GetTextInterface()) : nullptr;
}

// The text the walk was begun on, which can differ from GetText once another pane is active. The
// manager is made from a weak pointer, so callers check for null even while a walk is under way.
KVFolioText* KVSpellCheckDialog::GetWalkText() const {
    return mManager ? mManager->GetFolioText() : nullptr;
}

Range KVSpellCheckDialog::GetSelection() const {
    KVFolioText* text = GetText();
    return text ? text->GetSelection() : Range();
}

void KVSpellCheckDialog::SetSelection(const Range& range) {
    if (KVTextDisplay* display = GetTextDisplay())
        display->SetSelection(KVRangeSpec(range), true);
    else if (KVFolioText* text = GetText())
        text->SetSelection(KVRangeSpec(range), true);
}

void KVSpellCheckDialog::Beep() const {
    KVUserLiason::GetInstance().Beep();
}

void KVSpellCheckDialog::PostDocModified() const {
    KVFolioText* text = GetWalkText();
    KVNotificationCenter::GetInstance().PostNotification(KVFolioDocument::kDocModified,
                                                         text ? text->GetSubjectSender() : nullptr);
}

void KVSpellCheckDialog::RecheckVisible() {
    if (mManager) mManager->InvalidateRange(kVisibleRangeSpec, 1);
}

// An ignored word changes the document's ignore lists: the document is marked changed, the walk
// goes on past the word and the visible text is checked again.
void KVSpellCheckDialog::MoveOnAfterIgnoring() {
    PostDocModified();
    Skip();
    RecheckVisible();
}

Range KVSpellCheckDialog::ParagraphAt(int offset) const {
    KVFolioText* text = GetWalkText();
    if (!text) return {0, 0};
    const int length = text->GetTextLength();
    const Range paragraph = text->GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText,
                                                                KVRangeSpec(std::clamp(offset, 0, length))));
    // Without a paragraph the answer is an empty range at the offset asked for, so a walk that
    // asks for the next offset still moves forward.
    return paragraph.IsUnresolved() ? Range(offset, offset) : paragraph;
}

// ---- The walk --------------------------------------------------------------------------

void KVSpellCheckDialog::BeginCheck() {
    // mWrapAccepted is left out of this reset on purpose of order: AskAtEnd sets it just before
    // this call, and it is read and cleared further down.
    mWrappedPass = false;
    mFinished = false;
    mSelectionOnly = false;
    mManager.reset();
    KVFolioText* text = GetText();
    KVTextDisplay* display = GetTextDisplay();
    if (!text || !display || !dynamic_cast<KVSpellCheckedTextPane*>(display)) {
        // With no manager FindNextProblem returns kNone at once and the actions find no text to
        // work on.
        mWrapMarker = -1;
    } else {
        Range selection = GetSelection();
        mCheckRange = selection;
        // NeedsRestart compares the selection with mLastFound, so a walk just begun is kept until
        // the selection moves.
        mLastFound = selection;
        std::unique_ptr<KVIgnoreUncapPolicy> policy;
        if (auto* script = dynamic_cast<KVSPText*>(text))
            policy = std::make_unique<KVIgnoreUncapInParentheticals>(script);
        mManager = std::make_shared<KVFolioTextSpellMgr>(text->weak_from_this(), std::move(policy));
        if (!selection.IsUnresolved() && !selection.IsEmpty()) {
            // The search takes whole paragraphs, and mScope then holds findings to the exact
            // selection. The end is looked up one unit back because it may lie at the start of the
            // next paragraph: with paragraphs {0, 10} and {11, 30}, a selection {5, 11} gives {0,
            // 10}, not {0, 30}.
            mCheckRange = {ParagraphAt(selection.start).start,
                           ParagraphAt(std::max(selection.start, selection.end - 1)).end};
            mScope = selection;
            mSelectionOnly = true;
        } else {
            if (selection.IsUnresolved()) selection = {0, 0};
            mCheckRange = ParagraphAt(selection.start);
            // This pass starts at the beginning because the user agreed to it, so reaching the end
            // again finishes the check.
            if (mWrapAccepted) mWrappedPass = true;
        }
    }
    // After an accepted wrap this is the start of the first paragraph, 0, which AskAtEnd
    // recognises at the end of the pass.
    if (mWrappedPass) mWrapMarker = mCheckRange.start;
    mWrapAccepted = false;
    if (mManager) KVSpellCheckEngine::GetInstance().SetCheckMode(1);
}

// Returns the finding without selecting it. kNone comes back when there is no manager, when the
// text is gone or when the walk is over; of these only the end of the walk sets mFinished.
KVSpellResult KVSpellCheckDialog::FindNextProblem() {
    const KVSpellResult none;
    // mManager is tested in each round because BeginCheck, called below, replaces it and may leave
    // it null.
    for (int guard = 0; mManager && guard < 1000000; ++guard) {
        KVFolioText* text = GetWalkText();
        if (!text) return none;
        const int length = text->GetTextLength();
        // The text may have become shorter since the stretch was set, so both ends are brought
        // back inside it.
        const Range checked{std::clamp(mCheckRange.start, 0, length), std::clamp(mCheckRange.end, 0, length)};
        for (const KVFolioTextSpellMgr::Mark& mark : mManager->FindMarks(checked)) {
            if (mark.range.start < checked.start || mark.range.end > checked.end) continue;
            if (mSelectionOnly && (mark.range.start < mScope.start || mark.range.end > mScope.end)) continue;
            mLastFound = mark.range;
            // The stretch starts at the finding, not after it: searching again without an action
            // gives the same finding, and the actions are what move the start on.
            mCheckRange.start = mark.range.start;
            return {CodeOf(mark.finding), mark.range};
        }
        if (checked.end < length && !mSelectionOnly) {
            // The next paragraphs, several at a time while nothing is found: the caret is moved
            // only to a finding or the walk's end, never through every paragraph.
            const int start = checked.end + 1;
            // With paragraphs ending at 10, 30 and 60, a stretch that ended at 10 goes on at 11,
            // past the break. The new stretch first ends at 30 and grows to 60 if 19 is still
            // below kChunkUnits. Whole paragraphs are added, so it can become longer than
            // kChunkUnits.
            Range next = ParagraphAt(start);
            while (next.end - start < kChunkUnits && next.end < length)
                next.end = ParagraphAt(next.end + 1).end;
            mCheckRange = {start, std::max(start, next.end)};
            // The first stretch of the wrapped pass is behind; from here on mWrapMarker alone
            // tells that the pass began at 0.
            mWrappedPass = false;
            continue;
        }
        if (AskAtEnd()) {
            // BeginCheck takes its starting point from the selection, so the caret is placed
            // first: at the end of the checked selection, or at the beginning of the text for a
            // wrap.
            SetSelection(mSelectionOnly ? Range(mScope.end, mScope.end) : Range(0, 0));
            BeginCheck();
            continue;
        }
        const Range selection = GetSelection();
        // Collapsing the selection makes BeginCheck see a caret; a selection left standing would
        // begin another check limited to it.
        if (!selection.IsUnresolved()) SetSelection({selection.end, selection.end});
        BeginCheck();
        // Set after BeginCheck, which clears it.
        mFinished = true;
        return none;
    }
    return none;
}

bool KVSpellCheckDialog::Ask(Question question) {
    // An asker, when set, answers in place of the alerts, so none of them is shown.
    if (mAsker) return mAsker(question);
    switch (question) {
        case Question::kGoOnAfterSelection:
            return KVDialogUtils::Alert("The spelling check of the selection is done.",
                                        "Do you want to go on checking the rest of the script?",
                                        KVDialogUtils::kAlertKindQuestion, KVDialogType::GetConstant(0),
                                        nullptr, "Yes", "No") == 0;
        case Question::kFinished:
            KVDialogUtils::Alert("The spelling check is finished.");
            return false;
        case Question::kContinueFromStart:
            return KVDialogUtils::Alert("The spelling check reached the end of the script.",
                                        "Do you want to continue from the beginning?",
                                        KVDialogUtils::kAlertKindQuestion, KVDialogType::GetConstant(0),
                                        nullptr, "Yes", "No") == 0;
    }
    return false;
}

// True means the walk goes on. For example, a check begun at 500 in a text of 2000 units reaches
// 2000 and asks; on yes, the second pass runs from 0 to 2000 and ends with the finished message.
bool KVSpellCheckDialog::AskAtEnd() {
    if (mSelectionOnly) return Ask(Question::kGoOnAfterSelection);
    if (mWrapMarker == 0 || mWrappedPass) {
        Ask(Question::kFinished);
        // Forgets the finished pass, so that a later walk reaching the end asks about the
        // beginning again.
        mWrapMarker = -1;
        return false;
    }
    if (!Ask(Question::kContinueFromStart)) return false;
    // Only a note for the next BeginCheck, which turns it into mWrappedPass.
    mWrapAccepted = true;
    return true;
}

void KVSpellCheckDialog::SelectProblem(const Range& range) {
    KVTextDisplay* display = GetTextDisplay();
    if (!GetText()) return;
    SetSelection(range);
    // Into view only when out of it: a finding in view is shown where it is, the page still.
    KVScrollable* scrollable = display ? display->GetScrollable() : nullptr;
    if (!scrollable) return;
    // Its line's place in the view, as the display measures the selection's.
    KVFolioText* text = GetText();
    // Subtracting the surface's y makes the line's top relative to the view, so a negative value
    // lies above it.
    const int top = text->GetCharacterRect(KVPositionSpec(range.start)).y - text->GetSurfaceBounds().y;
    const KVGenericRect<int> bounds = display->GetViewBounds();
    // In a view 600 high a top of 584 is left alone, while 585 or -1 scrolls.
    if (top >= 0 && top + 16 <= bounds.height) return;
    scrollable->ScrollRangeIntoView(KVScrollable::kRangeIntoMiddle, KVRangeSpec(range));
    display->SyncScrollPosition();
}

// True when the text shown is not the one walked, or when its selection is no longer the last
// finding, as after the user clicks elsewhere.
bool KVSpellCheckDialog::NeedsRestart(const KVFolioText* text) const {
    if (!text || text != GetWalkText()) return true;
    // The line above has made sure that the walked text is not null.
    return GetWalkText()->GetSelection() != mLastFound;
}

// ---- Actions -----------------------------------------------------------------------------

// The text walked when its selection (the word found) may be changed; null, with a beep when there
// is a text, when nothing is selected or the text is secured.
KVFolioText* KVSpellCheckDialog::GetEditableWalkText() const {
    KVFolioText* text = GetWalkText();
    if (!text) return nullptr;
    if (text->GetSelection().IsEmpty() || text->IsSecured()) {
        Beep();
        return nullptr;
    }
    return text;
}

KVString KVSpellCheckDialog::GetSelectedText() const {
    KVFolioText* text = GetWalkText();
    if (!text) return KVString();
    return text->GetText(KVRangeSpec(text->GetSelection()), false, false);
}

void KVSpellCheckDialog::Replace(const KVString& replacement) {
    KVFolioText* text = GetEditableWalkText();
    if (!text) return;
    const Range selection = text->GetSelection();
    const KVString replaced = MatchCase(GetSelectedText(), replacement);
    {
        // The scope ends with this block, so moving the caret afterwards is not part of the undo
        // action.
        const KVUndoScope undo(text, kReplaceActionID);
        text->SetText(KVRangeSpec(selection), replaced);
    }
    // For "teh" at {10, 13} in a stretch {10, 40}, the replacement "there" has 5 units: the caret
    // and the new start are 15 and the end becomes 42. The search goes on after the replacement,
    // which is not checked itself.
    const int end = selection.start + Units(replaced);
    SetSelection({end, end});
    mCheckRange.end += Units(replaced) - selection.GetLength();
    mCheckRange.start = end;
}

// Works on the whole text, even when the walk is limited to a selection, and joins the
// replacements into one undo action.
void KVSpellCheckDialog::ReplaceAll(const KVString& replacement) {
    KVFolioText* text = GetEditableWalkText();
    if (!text) return;
    const Range selection = text->GetSelection();
    const KVString::UTF16String word = GetSelectedText().ToUTF16();
    const int length = text->GetTextLength();
    const KVString::UTF16String all = text->GetText(KVRangeSpec(0, length), false, false).ToUTF16();
    // Case is ignored here, so "Teh" and "TEH" are found along with "teh"; MatchCase later gives
    // each one its own capitals.
    const auto same = [](char16_t a, char16_t b) {
        return a == b || KVString::ToLowerChar(a) == KVString::ToLowerChar(b);
    };
    std::vector<Range> matches;
    const int n = static_cast<int>(all.size());
    const int w = static_cast<int>(word.size());
    // A match moves the position on by the word's length, so matches do not overlap. This relies
    // on a word that is not empty; GetEditableWalkText has turned away an empty selection.
    for (int at = 0; at + w <= n;) {
        bool equal = true;
        for (int k = 0; equal && k < w; ++k)
            equal = same(all[static_cast<std::size_t>(at + k)], word[static_cast<std::size_t>(k)]);
        // Only whole words count: "teh" is not taken from "tehran", because a word unit follows
        // it.
        const bool whole = equal && (at == 0 || !IsWordUnit(all[static_cast<std::size_t>(at - 1)])) &&
                           (at + w == n || !IsWordUnit(all[static_cast<std::size_t>(at + w)]));
        if (whole) {
            matches.push_back({at, at + w});
            at += w;
        } else {
            ++at;
        }
    }
    int caret = selection.start;
    int shift = 0;
    {
        const KVUndoScope undo(text, kReplaceActionID);
        // Going from the last match to the first keeps the offsets of the matches still to come
        // valid, since each change moves only the text after it.
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            const KVString found = text->GetText(KVRangeSpec(*it), false, false);
            const KVString replaced = MatchCase(found, replacement);
            text->SetText(KVRangeSpec(*it), replaced);
            const int delta = Units(replaced) - it->GetLength();
            // With matches at 2, 20 and 50, the one at 20 selected, a stretch ending at 40 and
            // each replacement 2 units longer, the caret moves to 22, where the selected word's
            // replacement now starts. The stretch gains 4 and ends at 44, as the match at 50 lies
            // beyond it.
            if (it->start < selection.start) caret += delta;
            if (it->start < mCheckRange.end) shift += delta;
        }
    }
    mCheckRange.start = caret;
    mCheckRange.end += shift;
    SetSelection({caret, caret});
}

void KVSpellCheckDialog::DeleteProblem(bool withCharacterBefore) {
    KVFolioText* text = GetEditableWalkText();
    if (!text) return;
    const Range selection = text->GetSelection();
    // Taking the character before removes the space along with a doubled word: in "the the" the
    // second word is {4, 7}, and deleting {3, 7} leaves "the". A stretch {4, 30} becomes {3, 26}.
    // At offset 0 there is no character before, so only the selection goes.
    const Range deleted{withCharacterBefore && selection.start > 0 ? selection.start - 1 : selection.start,
                        selection.end};
    {
        const KVUndoScope undo(text, kDeleteActionID);
        text->DeleteText(KVRangeSpec(deleted));
    }
    mCheckRange.start = deleted.start;
    mCheckRange.end -= deleted.GetLength();
}

void KVSpellCheckDialog::Learn() {
    KVFolioText* text = GetWalkText();
    if (!text) return;
    KVUsageAnalytics::TrackEvent("Learn Word", "", "");
    std::string word = GetSelectedText().StdString();
    // Cuts from the last full stop on, so "etc." is learned as "etc"; a word that is nothing but a
    // full stop becomes empty and is not learned.
    if (const std::size_t dot = word.rfind('.'); dot != std::string::npos) word.erase(dot);
    if (!word.empty()) mManager->LearnWord(KVString(word));
    mCheckRange.start = text->GetSelection().end;
}

void KVSpellCheckDialog::Ignore() {
    KVFolioText* text = GetWalkText();
    if (!text) return;
    KVUsageAnalytics::TrackEvent("Ignore Word", "", "");
    const Range selection = text->GetSelection();
    // Only this occurrence is marked, by its range; the same word elsewhere is still reported,
    // unlike after IgnoreAll.
    if (!selection.IsEmpty()) text->GetMarkedRanges().AddIgnoredRange(selection);
    MoveOnAfterIgnoring();
}

void KVSpellCheckDialog::IgnoreAll() {
    KVFolioText* text = GetWalkText();
    if (!text) return;
    KVUsageAnalytics::TrackEvent("Ignore All", "", "");
    KVString word = GetSelectedText();
    // Straightened before both calls, so the manager and the document's ignore list receive the
    // same spelling of a word with an apostrophe.
    word.StraightenQuotes();
    if (!word.IsEmpty()) {
        mManager->IgnoreWord(word);
        KVSpellCheckUtils::IgnoreWordInAllCases(word.StdString(), mManager->GetDocumentTag());
    }
    MoveOnAfterIgnoring();
}

void KVSpellCheckDialog::Skip() {
    KVFolioText* text = GetWalkText();
    if (!text) return;
    const Range selection = text->GetSelection();
    if (selection.IsEmpty()) {
        Beep();
        return;
    }
    // Only the start of the search moves; the text and the selection stay as they are.
    mCheckRange.start = selection.end;
}

// ---- Controls ----------------------------------------------------------------------------

void KVSpellCheckDialog::Enable() {
    if (!HasControls()) return;
    EnableStartButton(true);
    EnableChangeToField(true);
    EnableGuessTable(true);
    // A walk whose finding is still selected is kept, so coming back to the window does not lose
    // its place.
    if (NeedsRestart(GetText())) {
        SetSpellingProblem(KVSpellResult::kNone);
        ClearSuggestions();
        BeginCheck();
    }
}

void KVSpellCheckDialog::Disable() {
    if (HasControls()) {
        SetChangeTo(KVString());
        SetErrorWord(KVString());
        ClearSuggestions();
        EnableLearnButton(false);
        EnableStartButton(false);
        EnableGuessTable(false);
        EnableChangeToField(false);
    }
    // Done even without controls: with no manager there is no walked text, and the actions return
    // without effect.
    mManager.reset();
}

void KVSpellCheckDialog::Refresh() {
    if (GetTextDisplay())
        Enable();
    else
        Disable();
}

void KVSpellCheckDialog::Notify(const KVNotification& notification) {
    const std::string name = notification.GetName();
    if (name == kSelectionChanged) {
        SelectionChanged();
    } else if (name == kActiveDocumentChanged) {
        // Only the loss of the display matters here; a new active pane is taken up through the
        // pane and panel notifications below.
        if (!GetTextDisplay()) Disable();
    } else if (name == kPaneActivated || name == kActivePanelChanged) {
        Refresh();
    }
}
