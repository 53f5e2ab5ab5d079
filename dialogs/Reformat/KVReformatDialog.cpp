/*
 * Walks a screenplay paragraph by paragraph, keeping the current one as a character range and
 * selecting its text in the display. Each action works from mCurrent.start, so SetCurrentParagraph
 * has to run first. Edits are made inside an undo scope, then the range is looked up again,
 * because the text under it has changed; Advance picks the next paragraph and ShowParagraph
 * selects it.
 */
#include "dialogs/Reformat/KVReformatDialog.h"

#include <climits>
#include <string>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Strings/KVStringIDs.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVElementOptions.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVScriptActions.h"

const char* const KVReformatDialog::kEndOfScriptMessage =
    "The end of the script has been reached. Reformatting goes on from the first paragraph.";

KVReformatDialog::KVReformatDialog(KVTextDisplay& display) : mDisplay(display), mCurrent(INT_MAX, 0) {}

KVReformatDialog::~KVReformatDialog() = default;

std::string KVReformatDialog::GetElementTitle(const KVElement& element) {
    return "[" + element.GetShortcut() + "]" + element.GetDisplayName();
}

KVSPText* KVReformatDialog::GetScriptText() const {
    // Asked of the display at each use rather than kept, so the callers test for null every time.
    return dynamic_cast<KVSPText*>(mDisplay.GetTextInterface());
}

KVGenericRange<int> KVReformatDialog::WholeParagraphAt(int offset) const {
    KVSPText* text = GetScriptText();
    if (!text) return {offset, offset};
    return text->GetRange(KVParagraphRangeSpec(KVParagraphRangeSpec::kWholeParagraph, KVRangeSpec(offset)));
}

void KVReformatDialog::SetCurrentParagraph(int offset) {
    KVUsageAnalytics::TrackEvent("Reformat", std::string(), std::string());
    mCurrent = WholeParagraphAt(offset);
    ShowParagraph();
}

void KVReformatDialog::ShowParagraph() {
    KVSPText* text = GetScriptText();
    if (!text) return;
    // This range leaves out the carriage return. An empty paragraph at 10 gives 10 to 10, widened
    // below to 10 to 11; at the very end of the text there is no character to take, and it stays a
    // caret.
    KVGenericRange<int> range = text->GetRange(
        KVParagraphRangeSpec(KVParagraphRangeSpec::kParagraphText, KVRangeSpec(mCurrent.start)));
    // An empty paragraph shows its carriage return selected.
    if (range.end <= range.start && range.end < text->GetTextLength()) range.end = range.start + 1;
    mDisplay.SetSelection(KVRangeSpec(range), false);
    text->ScrollToSelection();
    mDisplay.SyncScrollPosition();
    mDisplay.Refresh();
}

void KVReformatDialog::Advance(bool deleted) {
    KVSPText* text = GetScriptText();
    if (!text) return;
    // An end at the text's length means the current paragraph is the last one.
    if (!deleted && mCurrent.end >= text->GetTextLength()) {
        std::string message = KVStrings::Korvel::kReformatEndOfScriptAlert.GetString();
        KVDialogUtils::Alert(message.empty() ? kEndOfScriptMessage : message);
        SetCurrentParagraph(0);
        return;
    }
    const KVGenericRange<int> paragraph = WholeParagraphAt(mCurrent.start);
    // A paragraph's end is the start of the one after it: from 0 to 5, looking up offset 5 finds
    // the next. After a delete, the following text has already moved to the old start.
    mCurrent = deleted ? paragraph : WholeParagraphAt(paragraph.end);
}

void KVReformatDialog::Next() {
    Advance(false);
    ShowParagraph();
}

void KVReformatDialog::Previous() {
    const KVGenericRange<int> paragraph = WholeParagraphAt(mCurrent.start);
    // For a paragraph starting at 5, offset 4 lies in the one before. A start of 0 is treated as
    // 1, so the lookup uses offset 0 and the walk stays on the first paragraph.
    const int start = paragraph.start == 0 ? 1 : paragraph.start;
    mCurrent = WholeParagraphAt(start - 1);
    ShowParagraph();
}

void KVReformatDialog::DeleteParagraph() {
    KVSPText* text = GetScriptText();
    if (!text) return;
    {
        // Closed before the walk moves on, so the undo step covers the deletion and not the new
        // selection.
        const KVUndoScope undo(&mDisplay, kDeleteAction);
        text->DeleteText(KVRangeSpec(WholeParagraphAt(mCurrent.start)));
    }
    mCurrent.end = mCurrent.start;
    Advance(true);
    ShowParagraph();
}

void KVReformatDialog::ApplyElement(int index) {
    KVSPText* text = GetScriptText();
    if (!text) return;
    const auto& elements = text->GetElements().GetElements();
    // Checked before the undo scope opens, so a bad index leaves no undo step behind.
    if (index < 0 || index >= static_cast<int>(elements.size())) return;
    {
        const KVUndoScope undo(&mDisplay, KVScriptAction::kElementChange);
        // A copy: applying may change the list's cached state but never the element given.
        const KVElement element = elements[static_cast<std::size_t>(index)];
        // Declared after the undo scope and so destroyed first: the update ends while the undo
        // step is still open.
        const KVTextUpdateScope update(*text, true);
        text->SetParagraphElement(element, KVRangeSpec(mCurrent.start), KVElementFixups::kApply,
                                  KVElementRestyle::kYes, KVElementSceneNumbers::kClear);
    }
    // The element may have changed the paragraph's length (parentheses of a parenthetical).
    mCurrent = WholeParagraphAt(mCurrent.start);
    // Needs the end refreshed just above. Had the last paragraph gained two parentheses, the old
    // end would fall 2 short of the text's length and the end of the script would go unnoticed.
    Advance(false);
    ShowParagraph();
}
