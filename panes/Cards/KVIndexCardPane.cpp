/*
 * Supplies the index-card pane with its context menu, the card drawn for each scene, and the
 * command that copies summaries into the script. A command number set on a menu entry is turned
 * into a command by the factory installed in the constructor; UpdateUI then decides whether it is
 * enabled and Execute does the work. Changes reach the document through KVSPTextParts, either to
 * its card preferences or to its paged text. The secured state is tested again at each of these
 * stages, so none relies on an earlier one.
 */
#include "panes/Cards/KVIndexCardPane.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVString.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVCommandUIObject.h"
#include "Common/UI/KVContextMenuItem.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "panes/Cards/KVIndexCard.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

constexpr const char* kCommandKind = KVContextMenuItem::kCommandKind;

std::shared_ptr<KVContextMenuItem> Entry(const std::string& title, int command, bool enabled, bool marked,
                                         const char* kind) {
    auto item = std::make_shared<KVContextMenuItem>(title, command, enabled, marked);
    item->extra1 = kind;
    return item;
}

std::shared_ptr<KVContextMenuItem> Separator() {
    return Entry("-", 0, false, false, "");
}

// The summary's lines split at carriage returns, without the empty ones.
std::vector<std::string> SummaryLines(const std::string& summary) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Trace for "A", two returns, "B" (size 4): "A" is taken, start becomes 2, the empty piece is
    // passed over, "B" runs from 3 to 4, and start 5 ends the loop.
    while (start <= summary.size()) {
        // A failed find gives the largest size_t, which min turns into the end of the text.
        const std::size_t end = std::min(summary.find('\r', start), summary.size());
        if (end > start) lines.push_back(summary.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// A text offset counts UTF-16 units.
int Utf16Length(const std::string& text) {
    // The string's byte count would not do: a character outside the basic plane takes two units
    // here, and other non-ASCII characters differ as well.
    return static_cast<int>(KVString(text).ToUTF16().size());
}

}  // namespace

KVIndexCardPane::KVIndexCardPane(KVScript* script) : KVScenePane(kSummaryCards, script) {
    SetCommandFactory(std::make_shared<KVIndexCardPaneCommandFactory>());
}

KVContextMenuItem::ItemList KVIndexCardPane::BuildContextMenu() {
    namespace ids = KVStrings::Korvel;
    KVScenePaneCommandFactory* factory = GetCommandFactory();
    const bool secured = IsSecured();
    const bool selected = !GetSelectedSceneIndexes().empty();
    // Asks the command itself, so the menu and the command follow one rule; without a factory the
    // entry is disabled.
    const bool nonSpeaking =
        factory && factory->CreateCommand(kNonSpeakingCharacterCommand, this).CanExecute();
    KVContextMenuItem::ItemList items;
    items.push_back(Entry(ids::kKorvel540.GetString(), kShowSummariesCommand, true,
                          GetPaneType() != kScriptTextCards, kCommandKind));
    items.push_back(Entry(ids::kKorvel543.GetString(), kShowScriptTextCommand, true,
                          GetPaneType() == kScriptTextCards, kCommandKind));
    items.push_back(Separator());
    items.push_back(
        Entry(ids::kKorvel542.GetString(), kInsertNewSceneCommand, !secured, false, kCommandKind));
    items.push_back(Entry("Insert Non-Speaking Character  ", kNonSpeakingCharacterCommand, nonSpeaking, false,
                          kCommandKind));
    items.push_back(Separator());
    // Needs a selection in summary mode but does not look for summary text; Execute passes over
    // scenes that have none.
    items.push_back(Entry("Send to Script  ", kSendSummaryCommand, selected && IsSummaryShown() && !secured,
                          false, kCommandKind));
    items.push_back(Separator());
    AddColorMenuItems(items);
    return items;
}

std::unique_ptr<KVSceneItemImp> KVIndexCardPane::CreateItemForDrawing(KVGraphics& graphics, int index,
                                                                      const KVGenericPoint<int>& size,
                                                                      bool highlighted) {
    KVSceneItemImp::Flags flags;
    flags.hasFocus = HasFocus();
    flags.selected = IsSceneSelected(index);
    // Only the card of the last selected scene shows placeholder text.
    flags.showPlaceholders = index == GetLastSelectedScene();
    flags.highlighted = highlighted;
    const KVIndexCard::Content content = GetPaneType() == kScriptTextCards ? KVIndexCard::Content::kScriptText
                                                                           : KVIndexCard::Content::kSummary;
    return std::make_unique<KVIndexCard>(index, KVGenericRect<int>{0, 0, size.x, size.y}, GetScript(),
                                         graphics, GetFont(), flags, content);
}

void KVIndexCardPane::ChangeCardsAcross(int n) {
    KVSPTextParts* text = GetText() ? &KVSPTextParts::Of(*GetText()) : nullptr;
    if (!text || text->GetPagedText().IsSecured()) return;
    KVUsageAnalytics::TrackEvent("Cards Across", "", "");
    text->GetTextData().GetIndexCardPrefs().SetCardsAcross(n);
    // Reads the count back from the preferences, so the pane lays out the value they hold rather
    // than the one passed in.
    SetCardsAcross(text->GetTextData().GetIndexCardPrefs().GetCardsAcross());
    SetModified();
}

KVCommand KVIndexCardPaneCommandFactory::CreateCommand(int id, KVScenePane* pane) {
    // For a secured pane even the send command is left to the base factory.
    if (id != KVScenePane::kSendSummaryCommand || (pane && pane->IsSecured()))
        return KVScenePaneCommandFactory::CreateCommand(id, pane);
    // The cast gives null for a null pane or one of another class, and the command then stays
    // disabled and does nothing.
    return KVCommand(std::make_shared<KVSendSummaryToSceneCommand>(dynamic_cast<KVIndexCardPane*>(pane)));
}

bool KVSendSummaryToSceneCommand::UpdateUI(KVCommandUIObject& item) {
    bool enabled = false;
    // One selected scene with summary text is enough to enable the item.
    if (mPane && mPane->IsSummaryShown() && !mPane->IsSecured())
        for (const KVScene& scene : mPane->GetSelectedScenes())
            if (!scene.GetSummaryText().empty()) enabled = true;
    item.SetEnabled(enabled);
    return true;
}

bool KVSendSummaryToSceneCommand::Execute() {
    if (!mPane) return false;
    KVScript* script = mPane->GetScript();
    KVMultiPageText* text = mPane->GetText() ? &KVSPTextParts::Of(*mPane->GetText()).GetPagedText() : nullptr;
    // Reported as handled although nothing changes; only a missing pane returns false.
    if (!script || !text || text->IsSecured()) return true;
    std::vector<KVScene> scenes = mPane->GetSelectedScenes();
    // From the last scene in the text to the first, so that no insertion moves a scene still to go.
    std::sort(scenes.begin(), scenes.end(),
              [](const KVScene& a, const KVScene& b) { return a.GetOffset() > b.GetOffset(); });
    {
        // The inner block closes the undo group before ScriptChanged runs.
        const KVUndoScope group(text->GetUndoable(), kActionID);
        for (const KVScene& scene : scenes) {
            const std::vector<std::string> lines = SummaryLines(scene.GetSummaryText());
            if (lines.empty()) continue;
            // Read inside the loop but still valid, since the insertions made so far all lie
            // further down the text.
            const KVGenericRange<int> range = scene.GetRange();
            if (range.IsUnresolved()) continue;
            // Each line goes in as a paragraph of its own after the scene's last one: in front of
            // the break that ends that paragraph, so that the next scene's heading (and the data it
            // holds) is never touched.
            const int length = text->GetTextLength();
            const int end = std::min(range.end, length);
            // In a text of 100 units, a scene ending at 40 inserts at 39, before its closing
            // break. One ending at 100 inserts at 100, as no following scene needs protecting
            // there.
            int at = end < length ? std::max(end - 1, 0) : end;
            for (const std::string& line : lines) {
                // The break goes in front of the line: it closes the paragraph before, and the
                // break already in the text then closes the new one.
                text->SetText(KVString("\r" + line), KVRangeSpec(at, at));
                // One past the insertion point lies beyond the new break, so the element type
                // falls on the new paragraph and not on the one before it.
                script->ApplyElementOfType(KVElementTypes::kAction, KVRangeSpec(at + 1, at + 1),
                                           KVScript::ElementFixups::kApply, KVScript::Restyle::kNo);
                // Moves past the line and its break to keep the lines in order: "Run" inserted at
                // 39 puts the next line at 43.
                at += Utf16Length(line) + 1;
            }
        }
    }
    // Called once after all insertions rather than per line.
    script->ScriptChanged();
    return true;
}
