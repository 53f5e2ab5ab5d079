/*
 * Keeps a list of the paragraphs that carry one kind of data and moves the display's selection
 * among them. FindAll must fill the list first; GoTo and FindNext pick an item from it and both
 * end in SelectItem. ApplyItems writes the list, perhaps edited, back through the scene number
 * manager, using the offsets recorded by FindAll.
 */
#include "script/Numbers/KVParDataFinder.h"

#include <algorithm>
#include <cstddef>

#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Display/KVTextDisplay.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "script/Numbers/KVParDataInfo.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"

namespace {

KVSPTextParts* ScreenplayTextOf(KVTextDisplay* display) {
    return display ? dynamic_cast<KVSPTextParts*>(display->GetTextInterface()) : nullptr;
}

KVSceneNumberMgr* NumbersOf(KVSPTextParts* text) {
    return text ? text->GetTextData().GetSceneNumberMgr() : nullptr;
}

}  // namespace

void KVParDataFinder::FindAll(int kind, KVTextDisplay* display) {
    // Emptied before the text is looked up, so a display without a screenplay text leaves no items
    // of an earlier search.
    mItems.clear();
    mKind = kind;
    KVSceneNumberMgr* numbers = NumbersOf(ScreenplayTextOf(display));
    if (!numbers) return;
    for (const KVParDataInfo& found : numbers->CollectParagraphData(kind))
        mItems.emplace_back(found.GetText(), found.GetOffset());
}

void KVParDataFinder::GoTo(const std::string& text, KVTextDisplay* display) {
    if (!display) return;
    const KVString key(text);
    const auto match = std::find_if(mItems.begin(), mItems.end(), [&key](const KVParDataObject& item) {
        return KVString(item.GetName()).EqualsNoCase(key);
    });
    if (match != mItems.end()) SelectItem(*match, *display);
}

void KVParDataFinder::FindNext(Step step, KVTextDisplay* display) {
    KVSPTextParts* text = ScreenplayTextOf(display);
    if (!text || mItems.empty()) return;
    // The list is not empty here, so ItemToStepTo has an item to point to.
    SelectItem(*ItemToStepTo(step, text->GetPagedText().GetSelection().start), *display);
}

// The items are in ascending offset order.
const KVParDataObject* KVParDataFinder::ItemToStepTo(Step step, int caret) const {
    // With items at 10, 40 and 90 and the caret at 40, next gives 90 and previous gives 10: an
    // item exactly at the caret is passed over. Next from 95 wraps round to 10, while previous
    // from 5 stays at the first item, 10, and does not wrap to the last.
    if (step == Step::kNext) {
        const auto after = std::find_if(mItems.begin(), mItems.end(), [caret](const KVParDataObject& item) {
            return item.GetOffset() > caret;
        });
        return after != mItems.end() ? &*after : &mItems.front();
    }
    const auto before = std::find_if(mItems.rbegin(), mItems.rend(), [caret](const KVParDataObject& item) {
        return item.GetOffset() < caret;
    });
    return before != mItems.rend() ? &*before : &mItems.front();
}

void KVParDataFinder::SelectItem(const KVParDataObject& item, KVTextDisplay& display) {
    auto* text = dynamic_cast<KVFolioText*>(display.GetTextInterface());
    if (!text) return;
    // The item keeps only a start offset, so an empty range there is widened to the paragraph's
    // text.
    const KVParagraphRangeSpec paragraph(KVParagraphRangeSpec::kParagraphText,
                                         KVRangeSpec(item.GetOffset(), item.GetOffset()));
    const KVGenericRange<int> range = text->ResolveRange(paragraph);
    display.SetSelection(KVRangeSpec(range.start, range.end), true);
    // Scrolling refers to the current selection, so the selection has to be set first.
    display.ScrollToRange(KVScrollable::kRangeAtTop, KVSelectionRangeSpec());
}

void KVParDataFinder::ApplyItems(KVSPText* text) const {
    KVSceneNumberMgr* numbers = NumbersOf(text ? &KVSPTextParts::Of(*text) : nullptr);
    if (!numbers) return;
    // Clearing follows what the text holds now, not the list, so items erased from the list lose
    // their text too. The loop runs over a collected copy and is not disturbed by the writes.
    for (const KVParDataInfo& found : numbers->CollectParagraphData(mKind))
        numbers->SetParagraphDataText(mKind, std::string(), KVPositionSpec(found.GetOffset()));
    for (const KVParDataObject& item : mItems)
        numbers->SetParagraphDataText(mKind, item.GetName(), KVPositionSpec(item.GetOffset()));
}

const KVParDataObject* KVParDataFinder::GetItem(int index) const {
    const bool inside = index >= 0 && index < static_cast<int>(mItems.size());
    return inside ? &mItems[static_cast<std::size_t>(index)] : nullptr;
}

bool KVParDataFinder::EraseItem(int index) {
    if (!GetItem(index)) return false;
    mItems.erase(mItems.begin() + index);
    return true;
}
