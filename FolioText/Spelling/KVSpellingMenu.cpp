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
    return checker ? dynamic_cast<KVFolioTextSpellMgr*>(&checker->GetEngine()) : nullptr;
}

KVSpellingMenu::Finding KVSpellingMenu::FindErrorAtSelection(KVSpellCheckedTextPane& pane) {
    Finding none;
    KVFolioTextSpellMgr* manager = GetSpellMgr(pane);
    KVTextInterface* text = manager ? manager->GetText() : nullptr;
    if (!text) return none;
    const KVGenericRange<int> selection = text->GetRange(kSelectionRangeSpec);
    if (selection.IsUnresolved()) return none;
    for (const KVFolioTextSpellMgr::Mark& mark : manager->FindMarks(selection)) {
        const bool meets = selection.IsEmpty()
                               ? mark.range.start <= selection.start && selection.start <= mark.range.end
                               : mark.range.start >= selection.start && mark.range.start < selection.end;
        if (!meets) continue;
        const Code code = mark.finding == KVFolioTextSpellMgr::Finding::kMisspelled ? Code::kMisspelled
                                                                                    : Code::kCapitalization;
        return {code, mark.range};
    }
    return none;
}

KVContextMenuItem::ItemList KVSpellingMenu::Build(KVSpellCheckedTextPane& pane) {
    KVContextMenuItem::ItemList items;
    KVFolioTextSpellMgr* manager = GetSpellMgr(pane);
    if (!manager || !manager->IsEngineReady() || !manager->GetText()) return items;
    const Finding finding = FindErrorAtSelection(pane);
    pane.SetErrorRange(finding.range);
    items.push_back(Item("-", 0, kSeparatorKind));
    switch (finding.code) {
        case Code::kMisspelled: {
            items.push_back(Item(Text(kIgnoreString), kIgnoreWordCommand, kCommandKind));
            items.push_back(Item(Text(kLearnString), kLearnCommand, kCommandKind));
            items.push_back(Item(Text(kIgnoreAllString), kIgnoreAllCommand, kCommandKind));
            items.push_back(Item("-", 0, kSeparatorKind));
            int added = 0;
            for (const std::string& guess : GetGuesses(pane)) {
                if (added == kMostGuesses) break;
                const bool taken = std::any_of(items.begin(), items.end(),
                                               [&](const auto& item) { return item->title == guess; });
                if (taken) continue;
                items.push_back(Item(guess, kFirstGuessCommand + added, kSpellingKind));
                ++added;
            }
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
    return manager->GetGuesses(GetTextOf(pane, pane.GetErrorRange()));
}

KVString KVSpellingMenu::GetTextOf(KVSpellCheckedTextPane& pane, const KVGenericRange<int>& range) {
    KVFolioTextSpellMgr* manager = GetSpellMgr(pane);
    KVTextInterface* text = manager ? manager->GetText() : nullptr;
    if (!text || range.IsEmpty()) return KVString();
    return text->GetText(KVRangeSpec(range), false, false);
}
