/*
 * Carries out the choices of a spelling menu on the pane's current error range. Each command first
 * asks IsUsable, then takes one of two paths: learning and ignoring go to the pane's checker and
 * post a notification, while the others edit the text inside an undo scope. Commands that need a
 * caret afterwards work it out from the error range as it was before the edit.
 */
#include "script/Commands/KVSpellingCommands.h"

#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Spelling/KVSpellCheckedTextPane.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextInterface.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Display/KVTextPane.h"
#include "FolioText/Spelling/KVSpellingMenu.h"

namespace {

constexpr const char* kAdditionToUserDictionary = "Addition to User Dictionary";

void Report(const std::string& name) {
    KVUsageAnalytics::TrackEvent(name, "", "");
}

// The text's subject is the sender, so observers can tell which document changed; a null text
// posts without a sender.
void PostDocModified(KVTextInterface* text) {
    KVNotificationCenter::GetInstance().PostNotification(KVFolioDocument::kDocModified,
                                                         text ? text->GetSubjectSender() : nullptr);
}

}  // namespace

// Both casts look at the same pane and may fail independently. IsUsable insists on the checked
// pane, while a missing display is handled where it is used.
KVSpellingCommand::KVSpellingCommand(KVTextPane& pane, KVTextInterface* text)
    : mPane(dynamic_cast<KVSpellCheckedTextPane*>(&pane)),
      mDisplay(dynamic_cast<KVTextDisplay*>(&pane)),
      mText(text) {}

// The order matters: the error range may be asked for only once the pane is known to be there. An
// empty range means there is no finding to act on.
bool KVSpellingCommand::IsUsable() const {
    return mPane && mText && !mPane->GetErrorRange().IsEmpty();
}

KVSpellingSuggestionCommand::KVSpellingSuggestionCommand(KVTextPane& pane, KVTextInterface* text, int index)
    : KVSpellingCommand(pane, text), mIndex(index) {}

bool KVSpellingSuggestionCommand::Execute() {
    if (!IsUsable() || mIndex < 0) return false;
    // The index counts the guesses the menu showed, not the engine's list, which may repeat one.
    const std::vector<std::string> guesses = KVSpellingMenu::GetShownGuesses(*GetPane());
    if (mIndex >= static_cast<int>(guesses.size())) return false;
    // Held as a copy from before the edit, because the caret below is counted from the old start.
    const KVGenericRange<int> error = GetPane()->GetErrorRange();
    const KVString guess(guesses[static_cast<std::size_t>(mIndex)]);
    {
        // The inner block ends the undo scope before the caret is moved, so the scope covers the
        // replacement alone.
        const KVUndoScope undo(dynamic_cast<KVUndoable*>(GetText()), kReplaceWithGuessActionID);
        GetText()->SetText(KVRangeSpec(error), guess);
    }
    // Text positions count UTF-16 units, so the guess is measured in them and not in bytes. An
    // error at 10 replaced by a guess of 5 units puts the caret at 15, even if the old word was
    // longer.
    const KVRangeSpec caret(error.start + static_cast<int>(guess.ToUTF16().size()));
    if (KVTextDisplay* display = GetDisplay())
        display->SetSelection(caret, true);
    else
        GetText()->SetSelection(caret, true);
    return true;
}

bool KVLearnCommand::Execute() {
    if (!IsUsable()) return false;
    Report("Learn Word");
    GetPane()->LearnRange(GetPane()->GetErrorRange());
    // Posted without a sender, as the user's dictionary belongs to no single document.
    KVNotificationCenter::GetInstance().PostNotification(kAdditionToUserDictionary, nullptr);
    return true;
}

bool KVIgnoreAllCommand::Execute() {
    if (!IsUsable()) return false;
    Report("Ignore All");
    GetPane()->IgnoreAllInRange(GetPane()->GetErrorRange());
    PostDocModified(GetText());
    return true;
}

bool KVIgnoreWordCommand::Execute() {
    if (!IsUsable()) return false;
    Report("Ignore Word");
    GetPane()->IgnoreRange(GetPane()->GetErrorRange());
    PostDocModified(GetText());
    return true;
}

bool KVDeleteRepeatedWordCommand::Execute() {
    if (!IsUsable()) return false;
    const KVUndoScope undo(dynamic_cast<KVUndoable*>(GetText()), kDeleteRepeatedWordActionID);
    // The error range is widened by the smart extension so that the separating space goes too;
    // deleting the bare range would leave two spaces in a row.
    GetText()->DeleteText(KVSmartExtendRangeSpec(KVRangeSpec(GetPane()->GetErrorRange()), false));
    return true;
}

bool KVCapitalizeWordCommand::Execute() {
    if (!IsUsable()) return false;
    const KVGenericRange<int> error = GetPane()->GetErrorRange();
    KVString::UTF16String units = GetText()->GetText(KVRangeSpec(error), false, false).ToUTF16();
    if (units.empty()) return false;
    // Only the first UTF-16 unit is changed and the rest keep their case. One unit replaces one
    // unit, so the length stays the same and error.end is still the word's end after the edit: a
    // word at 4 to 10 leaves the caret at 10.
    units[0] = KVString::ToUpperChar(units[0]);
    {
        const KVUndoScope undo(dynamic_cast<KVUndoable*>(GetText()), kCapitalizeActionID);
        GetText()->SetText(KVRangeSpec(error), KVString::FromUTF16(units));
    }
    GetText()->SetSelection(KVRangeSpec(error.end), true);
    if (KVTextDisplay* display = GetDisplay()) display->SetSelection(KVRangeSpec(error.end), true);
    return true;
}
