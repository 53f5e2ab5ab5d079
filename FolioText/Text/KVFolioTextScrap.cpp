// The scrap of a text object: copying ranges into styled-text scraps and pasting scraps, other
// texts, plain text and dropped data, each change recorded for undo; and the text's way to and
// from the general clipboard: a copy puts the styled scrap and the plain text, a paste takes the
// scrap when there is one and the plain text otherwise.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVRequiredRecord.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "Common/UI/KVClipboard.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVFolioScrapText.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Display/KVScopedDrawPrep.h"
#include "FolioText/Display/KVSmartCopyPasteState.h"
#include "FolioText/Text/KVClipboardCompanion.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextClipboard.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Utils/KVFolioCharacters.h"
#include "engine/core/TEGeometry.h"
#include "engine/document/TEDocumentOps.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/edit/TECopyPaste.h"
#include "engine/edit/TEInsertText.h"

using namespace TextEngine;

namespace {

// The undo group of a plain-text paste (named "Paste").
constexpr int kPastePlainTextAction = 4;

void ReadScrapRecord(KVMemObject& block, KVStreamObject& scrap) {
    block.SetPosition(0);
    KVRequiredRecord record(scrap);
    KVIStream in(block);
    in.ReadObject(record);
    if (!record.WasRead()) KVIStream::ThrowCorrupted();
}

void InsertSpace(KVFolioText& text, int offset) {
    const char16_t space = u' ';
    InsertText(text.GetEngineRef(), &space, 1, offset, kInsertBulk, 0, 0);
}

bool EndsWithReturn(KVFolioText& text) {
    const int size = text.GetTextSize();
    return size > 0 && text.GetCharacter(size - 1) == u'\r';
}

bool IsSeparatorAt(KVFolioText& text, int offset) {
    return KVFolioUtils::IsSeparator(text.GetEngineRef(), offset);
}

}  // namespace

// ---- Copying -----------------------------------------------------------------------------

std::unique_ptr<KVFolioScrapText> KVFolioText::CreateScrap(const KVFolioScrapBase*) {
    return std::make_unique<KVFolioScrapText>();
}

// The copy and its state are taken with the pane prepared for drawing, as every change that may
// lay out the text is.
void KVFolioText::CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& spec) {
    const KVScopedDrawPrep drawing(std::as_const(*this).GetPane());
    const KVGenericRange<int> range = ResolveRange(spec);
    std::shared_ptr<KVFolioText> copy = CopyRangeToNewText(KVRangeSpec(range));
    // A new text's view is narrower than most indents: laid out in it (as writing the scrap
    // does), the copy would take a line per character.
    const KVGenericRect<int> view = copy->GetViewRect();
    copy->SetViewRect({view.x, view.y, std::max(view.width, GetLineWidth()), view.height});
    scrap.SetText(copy);
    scrap.SetSmartCopyPasteState(KVSmartCopyPasteState(*this, KVRangeSpec(range)));
}

int KVFolioText::GetLineWidth() const {
    return GetViewRect().width;
}

std::unique_ptr<KVFolioScrapText> KVFolioText::CopyToNewScrap(const KVRangeSpec& range) {
    std::unique_ptr<KVFolioScrapText> scrap = CreateScrap(nullptr);
    CopyToScrap(*scrap, range);
    return scrap;
}

std::unique_ptr<KVFolioText> KVFolioText::CopyRangeToNewText(const KVRangeSpec& spec) {
    const KVGenericRange<int> range = ResolveRange(spec);
    if (range.IsEmpty()) return std::make_unique<KVFolioText>();
    const OffsetRange engineRange{range.start, range.end};
    const MemoryRef ranges =
        NewMemoryFromBytes(GetMemoryGlobals(GetEngineRef()), &engineRange, sizeof(OffsetRange), 1);
    const MemoryRef copy = CopyRanges(GetEngineRef(), ranges);
    DisposeMemory(ranges);
    // A document of its own, not one sharing this text's tables: a scrap outlives its source.
    auto text = std::make_unique<KVFolioText>();
    text->SetSpacingMode(mMembers->settings.spacingMode);
    if (!copy) return text;
    // Pasted into a text of its own, the copy loses its range list: the scrap's text can then
    // grow (smart spacing) and still paste whole.
    PasteDocument(text->GetEngineRef(), copy, 0, PasteFormats::kCarry, 0);
    DisposeDocument(copy);
    return text;
}

// ---- Pasting -----------------------------------------------------------------------------

KVGenericRange<int> KVFolioText::PasteText(KVFolioText& source, const KVRangeSpec& spec) {
    const KVGenericRange<int> range = ResolveRange(spec);
    if (range.IsUnresolved()) return range;
    if (!range.IsEmpty()) RemoveRangeWithUndo(range);
    SelectForEdit({range.start, range.start});
    const MemoryRef pasted = source.GetEngineRef();
    // The paragraph pasted into takes the format of the pasted paragraph that ends in it. The
    // engine's paste record takes the pasted text out again but leaves that format: the
    // paragraph's formats as they were go back after it.
    const TextEngine::OffsetRange pastedInto{range.start, range.start};
    mUndoable.PrepareUndo(KVFolioUndo::kFormatChange, &pastedInto);
    mUndoable.PrepareUndo(KVFolioUndo::kPastedDocument, pasted);
    PasteDocument(GetEngineRef(), pasted, range.start, PasteFormats::kCarry, GetEditDrawMode());
    PostEditNotification(kSelectionChanged);
    PostEditNotification(kTextChanged);
    return {range.start, range.start + source.GetTextSize()};
}

KVGenericRange<int> KVFolioText::PasteScrapText(KVFolioScrapText& scrap, const KVRangeSpec& range) {
    if (!scrap.GetText()) return ResolveRange(range);
    return PasteText(*scrap.GetText(), range);
}

KVGenericRange<int> KVFolioText::PasteScrap(KVFolioScrapText& scrap, const KVRangeSpec& spec) {
    KVGenericRange<int> range = ResolveRange(spec);
    if (range.IsUnresolved() || !scrap.GetText()) return range;
    KVFolioText& pasted = *scrap.GetText();
    const bool bringsBreak = pasted.GetTextSize() == 0 || EndsWithReturn(pasted);
    if (!bringsBreak && range.GetLength() > 1 && range.end < GetTextSize() &&
        GetParagraphRange(range.end - 1).end == range.end)
        --range.end;
    if (!range.IsEmpty()) RemoveRangeWithUndo(range);
    const int offset = PasteFromScrap(scrap, range.start);
    const KVGenericRange<int> result = PasteScrapText(scrap, KVRangeSpec(offset));
    AfterPasteFromScrap(scrap, range.start);
    return result;
}

// The block is read twice: first the type code alone, which picks the scrap this text makes for
// it, then the whole scrap. A block that holds no whole record is no scrap.
KVFolioTextClipboard& KVFolioText::GetClipboard() {
    return mMembers->clipboard;
}

std::unique_ptr<KVFolioScrapText> KVFolioTextClipboard::ReadScrapMemory(KVMemObject& block) {
    KVFolioScrapBase probe;
    ReadScrapRecord(block, probe);
    std::unique_ptr<KVFolioScrapText> scrap = mText.CreateScrap(&probe);
    ReadScrapRecord(block, *scrap);
    block.SetPosition(0);
    return scrap;
}

KVGenericRange<int> KVFolioText::PasteScrapMemory(KVMemObject& block, const KVRangeSpec& range) {
    std::unique_ptr<KVFolioScrapText> scrap = mMembers->clipboard.ReadScrapMemory(block);
    return PasteScrap(*scrap, range);
}

// A space goes between the pasted text and a neighbour when the copy was separated from its own
// neighbour on that side and neither character that now meets is a separator.
int KVFolioText::PasteFromScrap(KVFolioScrapText& scrap, int offset) {
    if (!scrap.GetText()) return offset;
    KVFolioText& pasted = *scrap.GetText();
    const int size = pasted.GetTextSize();
    if (size == 0) return offset;
    const KVSmartCopyPasteState state = scrap.GetSmartCopyPasteState();
    const bool spaceBefore = state.SeparatorBefore() && offset > 0 && !IsSeparatorAt(pasted, 0) &&
                             !IsSeparatorAt(*this, offset - 1);
    const bool spaceAfter = state.SeparatorAfter() && offset < GetTextSize() &&
                            !IsSeparatorAt(pasted, size - 1) && !IsSeparatorAt(*this, offset);
    if (spaceBefore) InsertSpace(pasted, 0);
    if (spaceAfter) InsertSpace(pasted, pasted.GetTextSize());
    return offset;
}

// The length counts at least one unit, as an attributed string always holds one run. The
// replaced range and the text put in are one undo step whoever pastes (a command, a drop, a
// plug-in): edits made outside an open group reach no undo record.
KVGenericRange<int> KVFolioText::PastePlainText(const KVString& text, const KVRangeSpec& spec) {
    const KVGenericRange<int> range = ResolveRange(spec);
    if (range.IsUnresolved()) return range;
    const KVUndoScope group(&mUndoable, kPastePlainTextAction);
    if (!range.IsEmpty()) RemoveRangeWithUndo(range);
    const std::u16string units = text.ToUTF16();
    if (!units.empty()) {
        SelectForEdit({range.start, range.start});
        InsertWithUndo(units, range.start);
    }
    const int length = std::max<int>(static_cast<int>(units.size()), 1);
    PostEditNotification(kTextChanged);
    PostEditNotification(kSelectionChanged);
    PostEditNotification(kScrollPositionChanged);
    return {range.start, range.start + length - 1};
}

const KVMemObject* KVFolioTextClipboard::FindDroppedData(const KVFolioText::DroppedData& data,
                                                         const char* type) {
    const auto found = data.find(KVClipboardType(KVString(type)));
    return found == data.end() ? nullptr : &found->second;
}

KVGenericRange<int> KVFolioText::DropText(const DroppedData& data, int offset) {
    if (const KVMemObject* scrap = KVFolioTextClipboard::FindDroppedData(data, kScrapType)) {
        KVMemObject block(*scrap);
        return PasteScrapMemory(block, KVRangeSpec(offset));
    }
    if (const KVMemObject* plain = KVFolioTextClipboard::FindDroppedData(data, kPlainTextType)) {
        KVMemObject block(*plain);
        block.SetPosition(0);
        KVString text;
        KVIStream in(block);
        in >> text;
        return PastePlainText(text, KVRangeSpec(offset));
    }
    return {offset, offset};
}

std::vector<KVString> KVFolioText::GetScrapTypes() const {
    return {KVString(kPlainTextType), KVString(kScrapType)};
}

// ---- The general clipboard ---------------------------------------------------------------

// The plain text beside the scrap is the copy as it shows: runs in all capitals or all small
// letters come out so, for the programs that take only text.
void KVFolioTextClipboard::CopyToClipboard(const KVRangeSpec& range, int board) {
    const KVGenericRange<int> copied = mText.ResolveRange(range);
    std::unique_ptr<KVFolioScrapText> scrap = mText.CopyToNewScrap(range);
    if (!scrap || !scrap->GetText()) return;
    KVMemObject block;
    {
        KVOStream out(block);
        out.WriteObject(*scrap);
    }
    KVClipboard::Clear(board);
    KVClipboard::PutData(KVClipboardType(KVString(KVFolioText::kScrapType)), block, board);
    KVClipboard::PutText(scrap->GetText()->GetText(KVDocumentRangeSpec(), KVFolioText::CaseMapping::kAsShown,
                                                   KVFolioText::EmbeddedMarks::kStrip),
                         board);
    KVClipboardCompanion::AfterCopy(mText, copied, board);
}

KVGenericRange<int> KVFolioTextClipboard::PasteFromClipboard(const KVRangeSpec& range, int board) {
    if (std::unique_ptr<KVMemObject> scrap =
            KVClipboard::GetData(KVClipboardType(KVString(KVFolioText::kScrapType)), board)) {
        const KVGenericRange<int> pasted = mText.PasteScrapMemory(*scrap, range);
        if (!pasted.IsUnresolved() && pasted.start < pasted.end)
            KVClipboardCompanion::AfterPaste(mText, pasted, board);
        return pasted;
    }
    std::unique_ptr<KVMemObject> plain =
        KVClipboard::GetData(KVClipboardType(KVString(KVFolioText::kPlainTextType)), board);
    if (!plain) return mText.ResolveRange(range);
    const std::string bytes(reinterpret_cast<const char*>(plain->GetData()),
                            static_cast<std::size_t>(plain->GetLength()));
    return mText.PastePlainText(KVString(bytes), range);
}
