/*
 * Turns two consecutive speeches of a screenplay text into one embedded object with two column
 * texts, draws them side by side, and turns the object back into text. CreateFromText finds the
 * speeches, copies them into the columns, lays the block out and puts it in place of the text;
 * RestoreToText goes the other way. Layout measures copies of the columns, while LayoutForDrawing
 * formats the columns themselves and notes the width, so that DrawColumn can skip that work. The
 * column width derives from mWidth, which therefore has to be set before a column is measured.
 */
#include "script/Embedded/KVEmbeddedDualDialogue.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVGraphicsGeometry.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVStringID.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVStyleSheetParagraphs.h"
#include "FolioText/Utils/KVExternalDrawingScope.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEPagePainting.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Embedded/KVDualDialogueLineHook.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Undo/KVScriptActions.h"

namespace {

using Range = KVGenericRange<int>;
namespace Types = KVElementTypes;

constexpr const char* kAlertList = "Korvel";
constexpr int kCentred = 1;
// The engine draw mode of a column drawn into its owner's port.
constexpr std::int64_t kColumnDrawMode = 3;

// Where the two speeches of a block lie in the screenplay text.
struct Speeches {
    // Offsets of the two cues; the first speech runs up to start2, its final paragraph break
    // included.
    int start1 = 0;
    int start2 = 0;
    // The offset behind the second speech, its final break included if it has one.
    int end = 0;
    // How many characters at the end stay in the owner: 1 when text follows, so that the last
    // break is left to close the block's paragraph, 0 when the speech ends the text.
    int cut = 0;
};

// A speech's own paragraphs after its cue.
bool IsSpeechBody(KVElementTypeID type) {
    return type == Types::kParenthetical || type == Types::kDialogue;
}

// Length without the closing break: "ANNA\r" at 10 to 15 gives 4, and a last paragraph with no
// break counts in full. The test for an empty range comes first, so that no character before the
// paragraph is read.
int ParagraphTextLength(KVFolioText& text, const Range& paragraph) {
    const bool broken = paragraph.end > paragraph.start && text.GetCharacterAt(paragraph.end - 1) == u'\r';
    return paragraph.end - paragraph.start - (broken ? 1 : 0);
}

// The two speeches from the cue at the offset on, or the alert that says why there are none.
struct SpeechSearch {
    std::optional<Speeches> speeches;
    int alert = 0;
};

// Walks paragraph by paragraph from the cue. Before the second cue only parentheticals and
// dialogue may come; after it, the first paragraph of another kind, or a third cue, ends the
// search successfully.
SpeechSearch FindSpeeches(KVSPText& text, int offset) {
    const Range cue = text.GetParagraphRange(offset);
    if (text.GetElementTypeAt(KVRangeSpec(cue.start)) != Types::kCharacter ||
        ParagraphTextLength(text, cue) == 0)
        return {std::nullopt, KVEmbeddedDualDialogue::kNotACueAlert};
    const int length = text.GetTextLength();
    if (cue.end >= length) return {std::nullopt, KVEmbeddedDualDialogue::kNoSecondSpeechAlert};
    // A start2 of -1 means that no second cue has been met yet, which the loop and the check after
    // it rely on.
    Speeches found{cue.start, -1, 0, 0};
    int at = cue.end;
    while (at < length) {
        const KVElementTypeID type = text.GetElementTypeAt(KVRangeSpec(at));
        if (type == Types::kCharacter && found.start2 >= 0) break;
        if (type == Types::kCharacter) {
            // A cue directly after the first one is accepted too; the left column is then the cue
            // alone.
            found.start2 = at;
        } else if (!IsSpeechBody(type)) {
            if (found.start2 >= 0) break;
            return {std::nullopt, KVEmbeddedDualDialogue::kNoSecondSpeechAlert};
        }
        const int next = text.GetParagraphRange(at).end;
        // A paragraph that does not move the offset forward would keep the loop running forever.
        if (next <= at) break;
        at = next;
    }
    if (found.start2 < 0) return {std::nullopt, KVEmbeddedDualDialogue::kNoSecondSpeechAlert};
    found.end = std::min(at, length);
    found.cut = found.end < length ? 1 : 0;
    return {found, 0};
}

void ShowAlert(int index) {
    KVDialogUtils::Alert(KVStringID(index, kAlertList).GetString());
}

// The style sheet of the element that the column paragraph's style sheet names, else the
// Dialogue element's.
KVStyleSheetID RestoredStyleSheet(const KVElementList& elements, KVFolioText& column) {
    // The last paragraph decides, because a column copied by CreateFromText has no final break:
    // once pasted back, its last paragraph is closed by a break already standing in the owner. An
    // empty column is asked at offset 0.
    const int last = std::max(0, column.GetTextLength() - 1);
    if (const KVElement* element = elements.FindByStyleSheetID(column.GetStyleSheetID(KVRangeSpec(last))))
        return element->GetParagraphSpec().GetStyleSheetID();
    return elements.GetDialogueElement().GetParagraphSpec().GetStyleSheetID();
}

// Points a column's engine document at the owner text while the column draws, so that the
// objects inside the column are served by the owner's handler; the column's own link comes back
// on every exit.
class OwnerLinkScope {
public:
    // The document is locked only while the link is swapped, not for the whole drawing, so the
    // destructor locks it again.
    OwnerLinkScope(TextEngine::MemoryRef column, KVFolioText& owner) : mColumn(column) {
        const TextEngine::MemoryLock lock(mColumn);
        TextEngine::Document* doc = lock.As<TextEngine::Document>();
        mPrevious = doc->owner;
        // The field is an untyped pointer, so the cast fixes which base's address is stored; code
        // reading it back has to assume the same base.
        doc->owner = static_cast<KVFolioWrapper*>(&owner);
    }
    ~OwnerLinkScope() {
        const TextEngine::MemoryLock lock(mColumn);
        lock.As<TextEngine::Document>()->owner = mPrevious;
    }
    // A copy would put the previous link back a second time.
    OwnerLinkScope(const OwnerLinkScope&) = delete;
    OwnerLinkScope& operator=(const OwnerLinkScope&) = delete;

private:
    TextEngine::MemoryRef mColumn;
    void* mPrevious = nullptr;
};

}  // namespace

// The columns are made by the reading; a record without any leaves them empty.
KVEmbeddedDualDialogue::KVEmbeddedDualDialogue(KVFolioText* owner, TextEngine::MemoryRef record)
    : KVEmbeddedRef(kDualDialogueType, 0, 0), mOwner(owner) {
    LoadFromEngineRecord(record);
    MakeMissingColumns();
}

// The columns are made by the reading; a record without any leaves them empty.
KVEmbeddedDualDialogue::KVEmbeddedDualDialogue(KVFolioText* owner, const TextEngine::EmbedObject& record)
    : KVEmbeddedRef(kDualDialogueType, 0, 0), mOwner(owner) {
    LoadFromEngineRecord(record);
    MakeMissingColumns();
}

KVEmbeddedDualDialogue::KVEmbeddedDualDialogue(KVFolioText* owner, std::shared_ptr<KVFolioText> left,
                                               std::shared_ptr<KVFolioText> right)
    : KVEmbeddedRef(kDualDialogueType, 0, 0),
      mLeftText(std::move(left)),
      mRightText(std::move(right)),
      mOwner(owner) {
    // Layout dereferences both columns, so neither text passed in may be null.
    Layout();
}

KVEmbeddedDualDialogue::KVEmbeddedDualDialogue(KVFolioText* owner)
    : KVEmbeddedDualDialogue(owner, std::make_shared<KVFolioText>(), std::make_shared<KVFolioText>()) {}

KVEmbeddedDualDialogue::~KVEmbeddedDualDialogue() = default;

// Keeps the rule that both columns exist after construction; Write, the layouts and Draw
// dereference them unchecked.
void KVEmbeddedDualDialogue::MakeMissingColumns() {
    if (!mLeftText) mLeftText = std::make_shared<KVFolioText>();
    if (!mRightText) mRightText = std::make_shared<KVFolioText>();
}

// The columns are read into new texts and taken only when the whole record has been read, so
// that a damaged record leaves the block as it was.
void KVEmbeddedDualDialogue::Read(KVIStream& stream) {
    KVEmbeddedRef::Read(stream);
    auto left = std::make_shared<KVFolioText>();
    auto right = std::make_shared<KVFolioText>();
    stream.ReadObject(*left);
    stream.ReadObject(*right);
    std::int32_t width = 0;
    stream >> width;
    bool leftContinued = false;
    bool rightContinued = false;
    // Older records leave both flags false.
    if (stream.GetVersion() >= kContinuedFlagsVersion) stream >> leftContinued >> rightContinued;
    mLeftText = std::move(left);
    mRightText = std::move(right);
    mWidth = width;
    mLeftContinued = leftContinued;
    mRightContinued = rightContinued;
}

// The order has to match Read. The reserved bytes come last, so Read can stop in front of them.
void KVEmbeddedDualDialogue::Write(KVOStream& stream) {
    KVEmbeddedRef::Write(stream);
    stream.WriteObject(*mLeftText);
    stream.WriteObject(*mRightText);
    stream << mWidth << mLeftContinued << mRightContinued;
    WriteReservedBytes(stream);
}

// Answers what the last layout or reading left and ignores the graphics. Reading sets the width
// alone, so a loaded block has to be laid out before its height means anything.
KVGenericDimension<int> KVEmbeddedDualDialogue::GetSize(KVGraphics*) {
    return {mWidth, mHeight};
}

// Null for a missing owner, an owner of another kind, or a screenplay text without a script.
// DetachNotes and AttachNotes use the answer unchecked, so their callers test it first.
KVSPText* KVEmbeddedDualDialogue::GetScriptText() const {
    auto* text = dynamic_cast<KVSPText*>(mOwner);
    return text != nullptr && text->GetScript() != nullptr ? text : nullptr;
}

// ---- Layout ------------------------------------------------------------------------------

void KVEmbeddedDualDialogue::Layout() {
    mWidth = GetGeneralWidth();
    mHeight = 0;
    for (const std::shared_ptr<KVFolioText>& column : {mLeftText, mRightText}) {
        // Formatting changes a text, so a copy is measured and the columns that Write stores keep
        // their own formatting.
        KVFolioText scratch(*column);
        mHeight = std::max(mHeight, FormattedHeight(scratch));
    }
}

void KVEmbeddedDualDialogue::LayoutForDrawing() {
    mColumnFormatting = ColumnFormatting::kWhileWidthHolds;
    mWidth = GetGeneralWidth();
    mHeight = std::max(FormattedHeight(*mLeftText), FormattedHeight(*mRightText));
    // Noting the widths lets the first draw at the same size go ahead without formatting again.
    mLeftFormattedWidth = GetColumnWidth();
    mRightFormattedWidth = GetColumnWidth();
}

int KVEmbeddedDualDialogue::GetGeneralWidth() const {
    KVSPText* owner = GetScriptText();
    const KVParagraphSpec general =
        owner ? owner->GetElements().GetGeneralElement().GetParagraphSpec() : KVParagraphSpec();
    // Both indents count from the same edge: 72 and 504 give a width of 432. Crossed indents give
    // 0 rather than a negative width.
    return std::max(0, general.GetRightIndent() - general.GetLeftIndent());
}

int KVEmbeddedDualDialogue::FormattedHeight(KVFolioText& column) const {
    // The height of the view may be 0 here, since only its width affects the formatting; the
    // height is taken from the bounds of the whole text.
    column.SetViewRect({0, 0, GetColumnWidth(), 0});
    FormatColumn(column);
    const KVRangeSpec whole(0, column.GetTextLength());
    return column.GetRangeBounds(whole, KVFolioText::RectOrigin::kDocument, KVFolioText::RectUnits::kDocument)
        .height;
}

int KVEmbeddedDualDialogue::GetColumnWidth() const {
    // A width of 432 gives 432 / 2 - 9 = 207; a width of 10 would give -4 and is raised to 0.
    return std::max(0, mWidth / 2 - kColumnGap);
}

// The caller sets the view rectangle first, because the right indents are taken from it. Without a
// screenplay owner the parenthetical style is unknown, and the loop that indents them is skipped.
void KVEmbeddedDualDialogue::FormatColumn(KVFolioText& column) const {
    KVSPText* owner = GetScriptText();
    const KVStyleSheetID parenthetical =
        owner ? owner->GetElements().GetParentheticalElement().GetParagraphSpec().GetStyleSheetID()
              : KVStyleSheetID();
    const KVGenericRect<int> view = column.GetViewRect();
    // In a column 207 wide, ordinary paragraphs end at 207 and parentheticals at 207 - 18 = 189.
    const int right = view.x + view.width;
    column.SuspendDrawing();
    column.SetParagraphDesc(KVParagraphDesc::MakeAlignment(kCentred), KVRangeSpec(0));
    // Every paragraph flush with the column first, in one change (each change lays the column
    // out again), then the parentheticals indented.
    const int length = column.GetTextLength();
    column.SetParagraphDesc(KVParagraphDesc::MakeIndents(0, 0, right), KVRangeSpec(0, length));
    for (int start = 0; owner != nullptr && start < length;) {
        const Range paragraph = column.GetParagraphRange(start);
        if (column.GetStyleSheetID(KVRangeSpec(start)).HasSameParagraphStyle(parenthetical))
            column.SetParagraphDesc(
                KVParagraphDesc::MakeIndents(0, kParentheticalIndent, right - kParentheticalIndent),
                KVRangeSpec(paragraph.start, paragraph.end));
        // Stops on a paragraph that would not advance the loop.
        if (paragraph.end <= start) break;
        start = paragraph.end;
    }
    column.ResumeDrawing(KVFolioText::Redraw::kNo);
}

// ---- Drawing -----------------------------------------------------------------------------

// The rectangle comes in the graphics' units, which its own drawing zooms back to the owner's; the
// columns are drawn through the owner's port instead, so they take it in the owner's units.
void KVEmbeddedDualDialogue::Draw(KVGraphics* graphics, const KVGenericRect<int>& place) {
    // DrawColumn draws through the owner's document and dereferences the owner.
    if (mOwner == nullptr) return;
    const KVGenericRect<int> rect =
        graphics ? KVGraphicsGeometry::ZoomRect(place, graphics->GetZoom()) : place;
    // A rectangle 432 wide gives two columns of 207. At 433 the halves are 216 and 217, so the
    // right column gets 208, one more than GetColumnWidth, and is formatted once more at that
    // width.
    const int mid = rect.x + rect.width / 2;
    const KVGenericRect<int> left{rect.x, rect.y, mid - kColumnGap - rect.x, rect.height};
    const KVGenericRect<int> right{mid + kColumnGap, rect.y, rect.Right() - mid - kColumnGap, rect.height};
    DrawColumn(*mLeftText, mLeftContinued, left, mLeftFormattedWidth);
    DrawColumn(*mRightText, mRightContinued, right, mRightFormattedWidth);
}

// Every change made to the column for its drawing (external drawing, owner link, hooks and
// printing attribute, line-hook state) is a scope, so that a throw while drawing leaves nothing
// switched on. The formatting depends on the column's width only, not on its height.
void KVEmbeddedDualDialogue::DrawColumn(KVFolioText& column, bool continued, const KVGenericRect<int>& rect,
                                        int& formattedWidth) {
    // A rectangle 18 wide leaves the left column 18 / 2 - 9 = 0, so there is nothing to draw.
    if (rect.width <= 0) return;
    // Has to come before FormatColumn, which reads the right edge from it. It is set on every draw
    // because the height may change while the width holds.
    column.SetViewRect({0, 0, rect.width, rect.height});
    if (mColumnFormatting == ColumnFormatting::kEveryDraw || formattedWidth != rect.width) {
        FormatColumn(column);
        formattedWidth = rect.width;
    }
    const TextEngine::MemoryRef document = column.GetEngineRef();
    const TextEngine::MemoryRef ownerDocument = mOwner->GetEngineRef();
    std::optional<KVFolioUtils::ExternalDrawingScope> external;
    // The column follows the owner's drawing state; the optional keeps the scope alive until the
    // function ends, but only if it was needed.
    if (TextEngine::IsExternalDrawing(ownerDocument)) external.emplace(document);
    const OwnerLinkScope link(document, *mOwner);
    const KVDualDialogueLineHook::ColumnSettingsScope settings(document, *mOwner);
    const KVDualDialogueLineHook::StateScope state({mOwner, &column, continued});
    // The column's own view starts at 0, 0; this rectangle says where it lands in the owner's
    // coordinates.
    const TextEngine::Rect destination = KVFolioUtils::RectToEngineRect(rect);
    TextEngine::DrawInRect(document, ownerDocument, &destination, nullptr, kColumnDrawMode);
}

// ---- Making and restoring ----------------------------------------------------------------

std::vector<std::int32_t> KVEmbeddedDualDialogue::DetachNotes(int start, int end) const {
    // All ids are gathered before the first note is unanchored, so the walk over the runs cannot
    // be disturbed by it. Ids without a note stay in the list and are skipped here and in
    // AttachNotes.
    std::vector<std::int32_t> ids;
    KVSPText* owner = GetScriptText();
    KVSPParagraphDataMgr* runs = owner->GetParagraphDataMgr();
    if (runs == nullptr) return ids;
    for (KVAbstractParagraphRun* run : runs->GetRunsInRange(KVRangeSpec(start, end))) {
        const auto* screenplayRun = dynamic_cast<KVSPParagraphRun*>(run);
        if (screenplayRun == nullptr) continue;
        for (int id : screenplayRun->GetScriptNoteIDs()) ids.push_back(id);
    }
    KVScriptNoteMgr& notes = owner->GetScriptNoteMgr();
    for (std::int32_t id : ids)
        if (KVScriptNote* note = notes.GetNote(id)) notes.UnanchorNote(*note);
    return ids;
}

void KVEmbeddedDualDialogue::AttachNotes(const std::vector<std::int32_t>& ids, int position) const {
    KVScriptNoteMgr& notes = GetScriptText()->GetScriptNoteMgr();
    for (std::int32_t id : ids)
        if (KVScriptNote* note = notes.GetNote(id)) notes.AnchorNote(*note, position);
}

int KVEmbeddedDualDialogue::CreateFromText(const KVRangeSpec& position) {
    KVSPText* owner = GetScriptText();
    if (owner == nullptr) return kCannotForm;
    // The search comes before the undo scope and any change, so a failure leaves the text and the
    // undo steps alone.
    const SpeechSearch search = FindSpeeches(*owner, owner->ResolveRange(position).start);
    if (!search.speeches) {
        ShowAlert(search.alert);
        return kCannotForm;
    }
    const Speeches& at = *search.speeches;
    const KVUndoScope step(owner->GetUndoable(), KVScriptAction::kDualDialogue);
    // The notes are detached while their paragraphs still exist; the deletion below removes those
    // paragraphs.
    const std::vector<std::int32_t> notes = DetachNotes(at.start1, at.end);
    {
        const KVTextUpdateScope batch(*owner, true);
        // Both copies are made before the deletion. With cues at 100 and 140, an end of 200 and
        // text following, the right column is 140 to 199 and the left 100 to 139, each without its
        // final break. Then 100 to 199 is deleted, and the break that stood at 199 closes the
        // block's paragraph.
        mRightText = owner->CopyRangeToNewText(KVRangeSpec(at.start2, at.end - at.cut));
        mLeftText = owner->CopyRangeToNewText(KVRangeSpec(at.start1, at.start2 - 1));
        const int lines =
            std::max(owner->GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(at.start1)),
                     owner->GetStyleSheetParagraphs().GetSpaceBeforeLines(KVRangeSpec(at.start2)));
        // Gives the block its size before the owner receives it.
        Layout();
        owner->DeleteText(KVRangeSpec(at.start1, at.end - at.cut));
        owner->InsertEmbeddedRef(*this, KVRangeSpec(at.start1));
        const KVRangeSpec block(at.start1, at.start1 + 2);
        owner->SetStyleSheetID(owner->GetElements().GetGeneralElement().GetParagraphSpec().GetStyleSheetID(),
                               block);
        owner->SetSelection(block, KVFolioText::CaretDisplay::kHidden);
        // The larger space of the two cues was read before they were deleted; it is set after the
        // style sheet so that the style sheet cannot replace it.
        owner->GetStyleSheetParagraphs().SetSpaceBeforeLines(lines, KVPositionSpec(at.start1));
    }
    AttachNotes(notes, at.start1);
    // The automatic continueds look at the block's paragraph again.
    if (KVSPParagraphRun* run = owner->GetParagraphDataMgr()->GetRunAt(KVPositionSpec(at.start1)))
        run->SetContinuedMark(false);
    return at.start1;
}

int KVEmbeddedDualDialogue::RestoreToText(const KVRangeSpec& position) const {
    KVSPText* owner = GetScriptText();
    if (owner == nullptr) return kNoBlock;
    const int offset = owner->ResolveRange(position).start;
    // Only a block's two characters are taken out: anywhere else they would be text.
    const KVEmbeddedObjectRef object = owner->GetEmbeddedRefAt(offset);
    // A position on the second character of a block is refused as well: for a block at 100, offset
    // 101 does not match its start.
    if (object.IsNull() || object.GetKind() != kDualDialogueType || object.GetOffset() != offset)
        return kNoBlock;
    const KVElementList& elements = owner->GetElements();
    const KVUndoScope step(owner->GetUndoable(), KVScriptAction::kDualDialogue);
    std::vector<std::int32_t> notes;
    {
        const KVTextUpdateScope batch(*owner, true);
        notes = DetachNotes(offset, offset + 2);
        owner->DeleteText(KVRangeSpec(offset, offset + 2));
        owner->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
        // The style sheet is set before the paste, on the paragraph that the block leaves behind.
        owner->SetStyleSheetID(RestoredStyleSheet(elements, *mLeftText), KVRangeSpec(offset));
        // Naming the base class calls its version directly, bypassing any override in the
        // screenplay text.
        owner->KVMultiPageText::PasteText(*mLeftText, KVRangeSpec(offset));
        if (mRightText->GetTextLength() > 0) {
            // With the offset at 100 and a left column of 39 characters, the break goes in at 139
            // and the second speech starts at 140. An empty right column adds neither break nor
            // paragraph.
            const int second = offset + mLeftText->GetTextLength() + 1;
            owner->KVMultiPageText::SetText(KVString("\r"), KVRangeSpec(second - 1));
            owner->SetStyleSheetID(RestoredStyleSheet(elements, *mRightText), KVRangeSpec(second));
            owner->KVMultiPageText::PasteText(*mRightText, KVRangeSpec(second));
        }
        owner->SetSelection(KVRangeSpec(offset), KVFolioText::CaretDisplay::kHidden);
    }
    // Every note taken from the block goes to the start of the first speech, whichever speech it
    // belonged to before.
    AttachNotes(notes, offset);
    return offset;
}
