// Drops on the screenplay text: styled scraps, and board items inserted as a scene heading with
// the item's content after it.

#include "script/Scrap/KVSPDropHandler.h"

#include <climits>
#include <optional>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "script/Messages/KVUpdateBoardMessage.h"
#include "script/Scrap/KVBoardItemFinder.h"
#include "script/Scrap/KVItemBox.h"
#include "script/Scrap/KVSPScrapPaste.h"
#include "script/Scrap/KVTagsScrapHook.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVScriptActions.h"

namespace {

using Range = KVGenericRange<int>;
namespace Types = KVElementTypes;

// A board item's content whose every run is in this font keeps the elements' fonts.
constexpr const char* kPlainContentFont = "Arial";

bool UsesOnlyFont(KVFolioText& text, const std::string& font) {
    const int length = text.GetTextSize();
    if (length == 0) return true;
    for (const Range run : KVSPScrapPaste::StyleRunsOf(text))
        if (text.GetFontDesc(KVRangeSpec(run)).GetName() != font) return false;
    return true;
}

}  // namespace

KVSPDropHandler::KVSPDropHandler(KVSPText& text) : mText(text) {}

std::vector<KVString> KVSPDropHandler::GetScrapTypes() {
    return {KVString(kItemBoxType), KVString(kTagsScrapType)};
}

// Each board item goes in as its own paragraphs: a break before the first when the paragraph
// there has text, and one after each item. An entry that is no item id inserts only its break.
// Dropped tags need numbers of this script's own, which only the script's tag manager can give
// (through the installed KVTagsScrapHook): until the text has one, a drop carrying tags is refused
// whole rather than taken without them, so that the source of a moving drag keeps its tagged text.
std::optional<KVGenericRange<int>> KVSPDropHandler::DropText(const KVFolioText::DroppedData& data,
                                                             int offset) {
    const KVMemObject* tags = KVFolioTextClipboard::FindDroppedData(data, kTagsScrapType);
    KVTagsScrapHook* hook = KVTagsScrapHook::GetInstalled();
    if (tags && (!hook || !hook->CanPasteTags(mText))) return KVSPScrapPaste::RefusePaste(Range());
    if (const KVMemObject* scrap = KVFolioTextClipboard::FindDroppedData(data, KVSPText::kScrapType)) {
        KVMemObject block(*scrap);
        const Range pasted = mText.PasteScrapMemory(block, KVRangeSpec(offset));
        if (tags && !pasted.IsUnresolved() && pasted.start < pasted.end)
            hook->PasteTags(*tags, pasted, mText);
        return pasted;
    }
    const KVMemObject* items = KVFolioTextClipboard::FindDroppedData(data, kItemBoxType);
    if (!items) return std::nullopt;
    mText.ChangeSelection(KVRangeSpec(offset), KVSPText::CaretDisplay::kHidden);
    const std::vector<std::optional<KVUUID>> ids = KVItemBox::ReadItemIDs(*items);
    const Range paragraph = mText.GetParagraphRange(offset);
    const bool paragraphHasText = paragraph.GetLength() > 1 || mText.GetCharacter(paragraph.start) != u'\r';
    if (!ids.empty() && paragraph.start < mText.GetTextLength() && paragraphHasText)
        mText.TypeText(KVString("\r"));
    for (const std::optional<KVUUID>& id : ids) {
        if (id) InsertBoardItem(*id);
        mText.TypeText(KVString("\r"));
    }
    return Range{offset, mText.GetSelection().end};
}

void KVSPDropHandler::DropBoardItems(const KVGenericPoint<int>& point, const KVNotification& notification) {
    mText.ChangeSelection(KVRangeSpec(mText.GetOffsetAtPoint(point)), KVSPText::CaretDisplay::kHidden);
    const auto* message = dynamic_cast<const KVUpdateBoardMessage*>(notification.GetMessage());
    if (notification.GetName() != KVUpdateBoardMessage::kName || !message ||
        message->GetStatus() != KVUpdateBoardStatus::kItemsDragged)
        return;
    const KVUndoScope group(mText.GetUndoable(), KVScriptAction::kDrop);
    const Range caret = mText.GetSelection();
    const Range paragraph = mText.GetParagraphRange(caret.start);
    if (paragraph.start < mText.GetTextLength() &&
        (paragraph.GetLength() > 1 || mText.GetCharacter(paragraph.start) != u'\r'))
        mText.TypeText(KVString("\r"));
    for (const KVUUID& id : message->GetItemIDs()) InsertBoardItem(id);
}

int KVSPDropHandler::InsertBoardItem(const KVUUID& id) {
    if (!mBoardItemFinder) return INT_MAX;
    const std::optional<KVBoardItemFinder::Item> item = mBoardItemFinder->FindBoardItem(id);
    if (!item) return INT_MAX;
    const Range title =
        mText.PastePlainText(KVString(item->title.ToStdString() + "\r"), KVRangeSpec(mText.GetSelection()));
    if (KVScript* script = mText.GetScript())
        script->ApplyElementOfType(Types::kSceneHeading, KVRangeSpec(title), KVScript::ElementFixups::kApply,
                                   KVScript::Restyle::kYes);
    mText.ChangeSelection(KVRangeSpec(title.end + 1), KVSPText::CaretDisplay::kHidden);
    if (!item->content) return title.end + 1;
    return InsertItemContent(*item->content).start;
}

KVGenericRange<int> KVSPDropHandler::InsertItemContent(KVFolioText& content) {
    const Range pasted = mText.PasteText(content, KVRangeSpec(mText.GetSelection()));
    if (KVScript* script = mText.GetScript())
        script->ApplyElementOfType(Types::kAction, KVRangeSpec(pasted), KVScript::ElementFixups::kApply,
                                   KVScript::Restyle::kYes);
    ApplyMatchingElements(content, pasted);
    mText.GetScrapPaste().ApplyScrapFormats(content, pasted.start, !UsesOnlyFont(content, kPlainContentFont));
    mText.ChangeSelection(KVRangeSpec(pasted.end), KVSPText::CaretDisplay::kHidden);
    return pasted;
}

// Each content paragraph takes the first element, by type from 1 to 14, whose paragraph format
// it has; the style sheet and the right indent do not count, and space before is compared in
// lines.
void KVSPDropHandler::ApplyMatchingElements(KVFolioText& content, Range range) {
    if (!mText.GetScript()) return;
    const KVElementList& elements = mText.GetElements();
    const int length = content.GetTextSize();
    for (int at = 0; at < length;) {
        const Range paragraph = content.GetParagraphRange(at);
        if (paragraph.end <= at) break;
        at = paragraph.end;
        KVParagraphDesc format = content.GetParagraphDesc(KVRangeSpec(paragraph));
        const int size = content.GetFontDesc(KVRangeSpec(paragraph)).GetSize();
        if (size > 0) format.SetSpaceBefore(format.GetSpaceBefore() / size);
        const KVElement* match = nullptr;
        for (KVElementTypeID type = Types::kUserDefined; type < Types::kCodeLimit && !match; ++type) {
            for (const KVElement& element : elements.GetElements()) {
                if (element.GetTypeID() != type) continue;
                KVParagraphDesc wanted(element.GetParagraphSpec());
                wanted.SetStyleSheetID(format.GetStyleSheetID());
                wanted.SetRightIndent(format.GetRightIndent());
                if (wanted.Matches(format)) {
                    match = &element;
                    break;
                }
            }
        }
        if (match)
            mText.ApplyElement(
                *match, KVRangeSpec(range.start + paragraph.start, range.start + paragraph.end - 1),
                KVScript::ElementFixups::kApply, KVScript::Restyle::kYes, KVScript::SceneNumbers::kClear);
    }
}
