/*
 * Builds the spelling items of a text pane's context menu. Build looks for the first finding that
 * meets the selection, stores its range in the pane and adds the items that suit that kind of
 * finding. The guesses are looked up for the range stored in the pane, so it has to be set before
 * they are asked for. Every access to the text goes through the pane's spelling manager, and
 * without one the answers are empty.
 */
#include "FolioText/Spelling/KVSpellingMenu.h"

#include <algorithm>
#include <memory>

#include "Common/Spelling/KVAutoSpellChecker.h"
#include "Common/Spelling/KVSpellCheckedTextPane.h"
#include "Common/Strings/KVStringResource.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/Text/KVTextInterface.h"
#include "FolioText/Spelling/KVFolioTextSpellMgr.h"

namespace {

std::shared_ptr<KVContextMenuItem> Item(const std::string& title, std::int32_t command, const char* kind,
                                        bool enabled = true) {
    auto item = std::make_shared<KVContextMenuItem>(title, command, enabled, false);
    item->extra1 = kind;
    return item;
}

std::string Text(std::int32_t id) {
    return KVStringResource(id).GetString();
}

}  // namespace

KVFolioTextSpellMgr* KVSpellingMenu::GetSpellMgr(const KVSpellCheckedTextPane& pane) {
    const std::shared_ptr<KVAutoSpellChecker>& checker = pane.GetAutoSpellChecker();
    // Null both when the pane has no checker and when the checker's engine is of another class, so
    // callers need just one test.
    return checker ? dynamic_cast<KVFolioTextSpellMgr*>(&checker->GetEngine()) : nullptr;
}

KVSpellingMenu::Finding KVSpellingMenu::FindErrorAtSelection(KVSpellCheckedTextPane& pane) {
    Finding none;
    KVFolioTextSpellMgr* manager = GetSpellMgr(pane);
    KVTextInterface* text = manager ? manager->GetText() : nullptr;
    if (!text) return none;
    const KVGenericRange<int> selection = text->GetRange(kSelectionRangeSpec);
    if (selection.IsUnresolved()) return none;
    // FindMarks checks the whole paragraphs around the selection, so marks outside it have to be
    // passed over here. The marks come in text order and the first that meets the selection wins.
    // With automatic checking off there are none, and the menu shows its disabled item.
    for (const KVFolioTextSpellMgr::Mark& mark : manager->FindMarks(selection)) {
        // A caret meets a word at either edge: a mark from 5 to 9 is found with the caret at 5, at
        // 9 or between. A selection needs the mark to start inside it, so 6 to 12 passes over that
        // mark but takes one starting at 10.
        const bool meets = selection.IsEmpty()
                               ? mark.range.start <= selection.start && selection.start <= mark.range.end
                               : mark.range.start >= selection.start && mark.range.start < selection.end;
        if (!meets) continue;
        switch (mark.finding) {
            case KVFolioTextSpellMgr::Finding::kMisspelled:
                return {Code::kMisspelled, mark.range};
            case KVFolioTextSpellMgr::Finding::kDoubled:
                return {Code::kDoubled, mark.range};
            case KVFolioTextSpellMgr::Finding::kUncapitalised:
                return {Code::kCapitalization, mark.range};
        }
    }
    return none;
}

KVContextMenuItem::ItemList KVSpellingMenu::Build(KVSpellCheckedTextPane& pane) {
    KVContextMenuItem::ItemList items;
    KVFolioTextSpellMgr* manager = GetSpellMgr(pane);
    if (!manager || !manager->IsEngineReady() || !manager->GetText()) return items;
    const Finding finding = FindErrorAtSelection(pane);
    // Set even when nothing was found, so that the range of an earlier menu does not linger in the
    // pane.
    pane.SetErrorRange(finding.range);
    items.push_back(Item("-", 0, kSeparatorKind));
    switch (finding.code) {
        case Code::kMisspelled: {
            items.push_back(Item(Text(kIgnoreString), kIgnoreWordCommand, kCommandKind));
            items.push_back(Item(Text(kLearnString), kLearnCommand, kCommandKind));
            items.push_back(Item(Text(kIgnoreAllString), kIgnoreAllCommand, kCommandKind));
            items.push_back(Item("-", 0, kSeparatorKind));
            // Ids run on without gaps in the order shown: the third guess gets kFirstGuessCommand
            // + 2. An id less kFirstGuessCommand is therefore an index into GetShownGuesses, as
            // long as the error range and the guesses stay the same.
            int added = 0;
            for (const std::string& guess : GetShownGuesses(pane))
                items.push_back(Item(guess, kFirstGuessCommand + added++, kSpellingKind));
            break;
        }
        case Code::kDoubled:
            items.push_back(Item(Text(kIgnoreString), kIgnoreWordCommand, kCommandKind));
            items.push_back(Item(Text(kDeleteRepeatedWordString), kDeleteRepeatedWordCommand, kCommandKind));
            break;
        case Code::kCapitalization:
            items.push_back(Item(Text(kIgnoreString), kIgnoreWordCommand, kCommandKind));
            items.push_back(Item(Text(kCapitalizeString), kCapitalizeWordCommand, kCommandKind));
            break;
        case Code::kNone:
            items.push_back(Item(Text(kNoFindingString), kNoFindingCommand, kCommandKind, false));
            break;
    }
    return items;
}

std::vector<std::string> KVSpellingMenu::GetGuesses(KVSpellCheckedTextPane& pane) {
    KVFolioTextSpellMgr* manager = GetSpellMgr(pane);
    if (!manager) return {};
    // The word is read from the text at each call, so an edit after the range was stored changes
    // what is looked up.
    return manager->GetGuesses(GetTextOf(pane, pane.GetErrorRange()));
}

// The titles before the guesses are the three actions and two separators; a guess equal to one
// of them, or to a guess before it, is not shown and takes no id.
std::vector<std::string> KVSpellingMenu::GetShownGuesses(KVSpellCheckedTextPane& pane) {
    std::vector<std::string> taken = {"-", Text(kIgnoreString), Text(kLearnString), Text(kIgnoreAllString)};
    std::vector<std::string> shown;
    for (const std::string& guess : GetGuesses(pane)) {
        // Counts the guesses shown, not those looked at, so a skipped duplicate does not use up a
        // place.
        if (static_cast<int>(shown.size()) == kMostGuesses) break;
        // The comparison is exact, so guesses that differ only in case are both shown.
        if (std::find(taken.begin(), taken.end(), guess) != taken.end()) continue;
        taken.push_back(guess);
        shown.push_back(guess);
    }
    return shown;
}

KVString KVSpellingMenu::GetTextOf(KVSpellCheckedTextPane& pane, const KVGenericRange<int>& range) {
    KVFolioTextSpellMgr* manager = GetSpellMgr(pane);
    KVTextInterface* text = manager ? manager->GetText() : nullptr;
    // An empty range, as after a search that found nothing, gives an empty string without asking
    // the text.
    if (!text || range.IsEmpty()) return KVString();
    return text->GetText(KVRangeSpec(range), false, false);
}
