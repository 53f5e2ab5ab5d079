/*
 * Answers three kinds of menu item for a scene pane, taking each item's value from its title.
 * Update and Perform accept the same ids and read numbers through the same parser, so what is
 * enabled and what is carried out agree. Font and size choices both pass through ChangeFont, while
 * the cards-across choice goes straight to the index-card pane.
 */
#include "app/platform/Panes/KMScenePaneMenus.h"

#include <charconv>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVCommandUIObjectImp.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "panes/Cards/KVIndexCardPane.h"
#include "script/Panes/KVScenePane.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// The title read as a decimal number; 0 when it is not one.
int NumberOf(const std::string& title) {
    // The whole title must be digits, with an optional leading minus: "12" gives 12, while "12
    // pt", an empty title or a number too large for int gives 0. "-3" does give -3, so callers
    // test for more than 0.
    int value = 0;
    const auto [end, error] = std::from_chars(title.data(), title.data() + title.size(), value);
    return error == std::errc() && end == title.data() + title.size() ? value : 0;
}

int CardsAcrossOf(const KVScenePane& pane) {
    KVSPText* text = pane.GetText();
    return text ? KVSPTextParts::Of(*text).GetTextData().GetIndexCardPrefs().GetCardsAcross() : 0;
}

void SetItem(KVCommandUIObject& item, bool enabled, bool marked) {
    item.SetEnabled(enabled);
    item.SetState(marked ? KVCommandUIObjectImp::kStateOn : KVCommandUIObjectImp::kStateOff);
}

// The pane's font changed as the item says, kept in the script's index-card settings, and every
// item laid out again in it.
void ChangeFont(KVScenePane& pane, const KVFontSpec& font, const char* summaryEvent,
                const char* scriptEvent) {
    // The pane type picks the event name: summary cards report the first, any other pane the
    // second.
    KVUsageAnalytics::TrackEvent(
        pane.GetPaneType() == KVScenePane::kSummaryCards ? summaryEvent : scriptEvent, "Cards", "");
    // An open edit is ended while the old font and layout still hold; the refresh comes after the
    // new font is set, so that items are laid out in it.
    pane.EndEditing();
    pane.SetFontAndSave(font);
    pane.RefreshData();
    pane.SetModified();
}

}  // namespace

bool KMScenePaneMenus::Update(KVScenePane& pane, KVCommandUIObject& item) {
    const std::int32_t id = item.GetTag();
    if (id != kFontItem && id != kSizeItem && id != kCardsAcrossItem) return false;
    // Null for a pane that is not index cards, which leaves font names and card counts disabled
    // and unmarked there.
    const bool cards = dynamic_cast<KVIndexCardPane*>(&pane) != nullptr;
    const bool open = !pane.IsSecured() && pane.GetText() != nullptr;
    const std::string title = item.GetTitle();
    if (id == kFontItem)
        SetItem(item, cards && open, cards && title == pane.GetFont().GetName());
    else if (id == kSizeItem)
        SetItem(item, open && NumberOf(title) > 0, NumberOf(title) == pane.GetFont().GetSize());
    else
        SetItem(item, cards && open && NumberOf(title) > 0, cards && NumberOf(title) == CardsAcrossOf(pane));
    return true;
}

bool KMScenePaneMenus::Perform(KVScenePane& pane, const KMCommandSender& sender) {
    const std::int32_t id = sender.commandID;
    if (id != kFontItem && id != kSizeItem && id != kCardsAcrossItem) return false;
    auto* cards = dynamic_cast<KVIndexCardPane*>(&pane);
    // True means the item was answered, not that something changed: a secured or textless pane
    // still claims it, as do the unusable titles below.
    if (pane.IsSecured() || !pane.GetText()) return true;
    if (id == kFontItem) {
        if (!cards || sender.title.empty()) return true;
        // Works on a copy of the current font, so a new name keeps the size, and in the size
        // branch a new size keeps the name.
        KVFontSpec font = pane.GetFont();
        font.SetName(sender.title);
        ChangeFont(pane, font, "ChangeSummaryFont", "ChangeScriptFont");
    } else if (id == kSizeItem) {
        const int size = NumberOf(sender.title);
        if (size <= 0) return true;
        KVFontSpec font = pane.GetFont();
        font.SetSize(size);
        ChangeFont(pane, font, "ChangeSummarySize", "ChangeScriptSize");
    } else if (cards) {
        const int n = NumberOf(sender.title);
        if (n > 0) cards->ChangeCardsAcross(n);
    }
    return true;
}
