/*
 * Joins the find window's values to the search engine, which reaches the front text through the
 * context at the time of use. Find, Replace and ReplaceAll first Reset the engine, so each run
 * starts from the current selection, and then store the outcome in mValues.result and update the
 * histories. The element rows read and write the front text's own string set, from which the
 * engine rebuilds its filter.
 */
#include "aids/find/KVFindReplaceDialog.h"

#include <algorithm>

#include "Common/Core/KVSet.h"
#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Text/KVFolioText.h"
#include "aids/find/KVFindContext.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

// The lambda and mContext both refer to the caller's context, which therefore has to outlive the
// dialog.
KVFindReplaceDialog::KVFindReplaceDialog(const KVFindContext& context)
    : mContext(context), mFindReplace([&context] { return context.GetActiveTextDisplay(); }) {}

KVFindReplaceDialog::~KVFindReplaceDialog() = default;

KVFindReplace::Case KVFindReplaceDialog::MatchCase() const {
    return mValues.matchCase ? KVFindReplace::Case::kMatch : KVFindReplace::Case::kIgnore;
}

KVFindReplace::Words KVFindReplaceDialog::Words() const {
    return mValues.wholeWords ? KVFindReplace::Words::kWhole : KVFindReplace::Words::kAnywhere;
}

std::vector<KVFindReplaceDialog::ElementRow> KVFindReplaceDialog::GetElements() {
    std::vector<ElementRow> rows;
    KVSPText* text = mFindReplace.GetScriptText();
    if (!text || !text->GetScript()) return rows;
    KVSet& set = text->GetTextData().GetStringSet();
    // Listing also changes the set: a name it does not hold yet is added, switched on.
    for (const KVElement& element : text->GetElements().GetElements())
        rows.push_back({element.GetName(), set.AddAndIsActive(KVString(element.GetName()))});
    return rows;
}

void KVFindReplaceDialog::SetElementSearched(const std::string& name, bool find) {
    KVSPText* text = mFindReplace.GetScriptText();
    // Takes effect with the next Find or ReplaceAll, which rebuild the excluded names before
    // searching.
    if (text) text->GetTextData().GetStringSet().SetActive(KVString(name), find);
}

bool KVFindReplaceDialog::IsTextPaneActive() const {
    return mContext.GetActiveTextDisplay() != nullptr;
}

bool KVFindReplaceDialog::Find() {
    return Find(mValues.findBackwards ? KVFindReplace::Direction::kBackward
                                      : KVFindReplace::Direction::kForward);
}

bool KVFindReplaceDialog::Find(KVFindReplace::Direction direction) {
    mFindReplace.Reset();
    mFindReplace.UpdateExcludedElements();
    const bool found = mFindReplace.FindNext(KVString(mValues.findText), MatchCase(), Words(), direction,
                                             KVFindReplace::Wrap::kAllowed);
    mValues.result = found ? std::string() : kNotFound;
    UpdateFindHistory();
    return found;
}

bool KVFindReplaceDialog::Replace() {
    mFindReplace.Reset();
    // The result is ignored: when the selection is not the find text, nothing is replaced and the
    // call just finds the next match. When "cat" at 4 to 7 becomes "horse", the position moves
    // from 7 to 9, so the search goes on after the new word.
    mFindReplace.Replace(KVString(mValues.findText), KVString(mValues.replaceText));
    const KVFindReplace::Direction direction =
        mValues.findBackwards ? KVFindReplace::Direction::kBackward : KVFindReplace::Direction::kForward;
    const bool found = mFindReplace.FindNext(KVString(mValues.findText), MatchCase(), Words(), direction,
                                             KVFindReplace::Wrap::kAllowed);
    mValues.result = found ? std::string() : kNotFound;
    UpdateFindHistory();
    UpdateReplaceHistory();
    return found;
}

int KVFindReplaceDialog::ReplaceAll() {
    mFindReplace.Reset();
    mFindReplace.UpdateExcludedElements();
    const int count = mFindReplace.ReplaceAll(KVString(mValues.findText), KVString(mValues.replaceText),
                                              MatchCase(), Words());
    mValues.result =
        count <= 0 ? std::string(kNotFound) : KVString::Format(kReplacedFormat, count).StdString();
    UpdateFindHistory();
    UpdateReplaceHistory();
    return count;
}

bool KVFindReplaceDialog::FindSelection() {
    KVUsageAnalytics::TrackEvent("Find Selection", std::string(), std::string());
    KVFolioText* text = mFindReplace.GetText();
    KVTextDisplay* display = mFindReplace.GetTextDisplay();
    if (!text || !display) return false;
    KVString selected =
        text->GetText(KVRangeSpec(display->GetSelection()), KVFolioText::CaseMapping::kAsStored,
                      KVFolioText::EmbeddedMarks::kStrip);
    // Drops a paragraph end or blanks caught at the selection's end, so "Hello\r" searches for
    // "Hello". A selection of nothing else returns below with the find text unchanged.
    selected.TrimRight(KVString("\t\r "));
    if (selected.IsEmpty()) return false;
    mValues.findText = selected.StdString();
    return Find();
}

void KVFindReplaceDialog::UpdateFindHistory() {
    AddToHistory(mFindHistory, mValues.findText);
}

void KVFindReplaceDialog::UpdateReplaceHistory() {
    AddToHistory(mReplaceHistory, mValues.replaceText);
}

void KVFindReplaceDialog::AddToHistory(std::vector<std::string>& history, const std::string& text) {
    if (text.empty()) return;
    // Removing the old entry first keeps the list free of duplicates, newest in front: adding "a"
    // to "b", "a" gives "a", "b". The text must not refer to an entry of this history, since the
    // erase would invalidate it before the insert.
    std::erase(history, text);
    history.insert(history.begin(), text);
}
