// The text object's faces: the text interface, the undoable, the scrollable, the key listener and
// the links to its embedded-object handler and mouse listener. Each hands over to the text's own
// operation or to its scroller.
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVFolioTextPress.h"

#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Text/KVParagraphSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecStatics.h"
#include "Common/UI/KVClipboardType.h"
#include "Common/UI/KVDisplayPane.h"
#include "Common/Undo/KVUndoScope.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Display/KVFolioUndo.h"
#include "FolioText/Display/KVMouseAction.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Wrapper/KVLayoutBatch.h"
#include "engine/draw/TECaret.h"

namespace {

// Turns the interface's flag into the enum. The enum also selects the overload: a scoped enum does
// not convert to bool, so the calls below reach the text's own GetText and GetUnicodeText and not
// themselves.
KVFolioText::CaseMapping CaseMappingOf(bool asShown) {
    return asShown ? KVFolioText::CaseMapping::kAsShown : KVFolioText::CaseMapping::kAsStored;
}

KVFolioText::EmbeddedMarks MarksOf(bool stripMarks) {
    return stripMarks ? KVFolioText::EmbeddedMarks::kStrip : KVFolioText::EmbeddedMarks::kKeep;
}

}  // namespace

int KVFolioText::GetTextSize() {
    return GetTextLength();
}

KVString KVFolioText::GetText(const KVRangeSpec& range, bool asShown, bool stripMarks) {
    return GetText(range, CaseMappingOf(asShown), MarksOf(stripMarks));
}

std::u16string KVFolioText::GetUnicodeText(const KVRangeSpec& range, bool asShown, bool stripMarks) {
    return GetUnicodeText(range, CaseMappingOf(asShown), MarksOf(stripMarks));
}

// The interface puts the range first, the text's own operation puts it last; the argument order
// alone tells the two overloads apart.
void KVFolioText::SetText(const KVRangeSpec& range, const KVString& text) {
    SetText(text, range);
}

// Another KVFolioText is pasted through the overload for its own kind. From any other source only
// the plain text is taken, in its stored case and without embedded marks.
void KVFolioText::PasteText(const KVRangeSpec& range, KVTextInterface& source) {
    if (auto* folio = dynamic_cast<KVFolioText*>(&source)) {
        PasteText(*folio, range);
        return;
    }
    PastePlainText(source.GetText(kDocumentRangeSpec, false, true), range);
}

// Any value but 0 records the change for undo.
void KVFolioText::ApplyFontDesc(const KVFontDesc& format, const KVRangeSpec& range, int undo) {
    ApplyFontDesc(format, range, undo != 0 ? UndoRecording::kRecord : UndoRecording::kNone);
}

void KVFolioText::DefineStyleSheet(const KVStyleSheetID& styleSheet, const KVFontDesc& format,
                                   const KVParagraphSpec& paragraphFormat) {
    // The style sheet's ID is set on a copy, so the caller's paragraph format stays unchanged and
    // its own ID does not matter.
    KVParagraphSpec paragraph(paragraphFormat);
    paragraph.SetStyleSheetID(styleSheet);
    DefineStyleSheet(format, paragraph, Redefinition::kReplace);
}

// Each paragraph the range touches (at least the one at a caret) takes the style sheet with its
// break, its line feeds kept; all of them are undone as one step. Every paragraph's change posts
// "Font Changed". The paragraphs are laid out once, after the last one.
void KVFolioText::ApplyStyleSheet(const KVStyleSheetID& styleSheet, const KVRangeSpec& range) {
    const KVUndoScope step(&mUndoable, KVUndoable::kNoActionID);
    KVLayoutBatch layout(*this);
    // Resolved once, before any paragraph changes. For a range from 3 to 14 over paragraphs at 0
    // to 6, 6 to 12 and 12 to 20, the loop starts at 0, 6 and 12, then stops at 20.
    const KVGenericRange<int> covered = ResolveRange(range);
    int start = GetParagraphRange(covered.start).start;
    do {
        ApplyStyleSheetToParagraph(styleSheet, KVRangeSpec(start), LineBreaks::kKeep);
        const int next = GetParagraphRange(start).end;
        // A paragraph that ends where it starts, as in an empty text, gives no progress; without
        // this test the loop could stay on it forever.
        if (next <= start) break;
        start = next;
    } while (start < covered.end);
    layout.End();
}

// Each call makes a new graphics object, which the caller owns.
std::unique_ptr<KVGraphics> KVFolioText::CreateGraphics() {
    return std::make_unique<KVGraphics>();
}

KVTextInterface::Range KVFolioText::GetRange(const KVRangeSpec& spec) {
    return ResolveRange(spec);
}

// The wrapper's version is named because an unqualified call would come straight back here.
int KVFolioText::GetOffset(const KVPositionSpec& position) {
    return KVFolioWrapper::GetOffset(position);
}

void KVFolioText::SetSelection(const KVRangeSpec& range, bool showCaret) {
    SetSelection(range, showCaret ? CaretDisplay::kShown : CaretDisplay::kHidden);
}

void KVFolioText::MoveSelection(int unit, bool forward, bool extend) {
    // The interface passes a plain number, so it is checked against the first and last CaretMove
    // before the cast. A number outside them moves nothing. The test relies on kCharacter and
    // kTextEdge staying the lowest and highest values.
    if (unit < static_cast<int>(CaretMove::kCharacter) || unit > static_cast<int>(CaretMove::kTextEdge))
        return;
    MoveCaret(static_cast<CaretMove>(unit), forward ? Direction::kForward : Direction::kBackward,
              extend ? Extension::kExtend : Extension::kMove);
}

// The count goes to ExtendSelection; the second argument decides only whether the change is
// redrawn.
void KVFolioText::MoveCaretBy(int count, int engineValue) {
    ExtendSelection(count, engineValue != 0 ? Redraw::kYes : Redraw::kNo);
}

// The const view selects the const overload, which does the work. Called on the non-const object,
// the function would call itself. The other forwards through std::as_const need it for the same
// reason.
KVTextInterface::Rect KVFolioText::GetSurfaceBounds() {
    return std::as_const(*this).GetSurfaceBounds();
}

void KVFolioText::Redraw() {
    Invalidate();
}

// The flags are cast straight to the enums, false to the value 0 and true to 1, so the meaning of
// both flags hangs on the numbering of RectOrigin and RectUnits. The range spec is built from the
// position's address and used only during the call.
KVTextInterface::Rect KVFolioText::GetLineBounds(const KVPositionSpec& position, bool documentOrigin,
                                                 bool viewUnits) {
    return GetLineRect(static_cast<RectOrigin>(documentOrigin), static_cast<RectUnits>(viewUnits),
                       KVRangeSpec(&position));
}

KVTextInterface::Rect KVFolioText::GetCharacterRect(const KVPositionSpec& position) {
    return GetCharacterRect(KVRangeSpec(&position));
}

KVTextInterface::Rect KVFolioText::GetCharacterRect(const KVPositionSpec& position, bool documentOrigin,
                                                    bool viewUnits) {
    return GetCharacterRect(static_cast<RectOrigin>(documentOrigin), static_cast<RectUnits>(viewUnits),
                            KVRangeSpec(&position));
}

// Only the value 1 redraws; any other number, 0 or not, resumes without redrawing.
void KVFolioText::ResumeDrawing(int redraw) {
    ResumeDrawing(redraw == 1 ? Redraw::kYes : Redraw::kNo);
}

bool KVFolioText::IsDrawingSuspended() {
    return std::as_const(*this).IsDrawingSuspended();
}

// The interface answers a surface by value, so a text without one answers a default-made surface
// instead of null.
KVPaintSurface KVFolioText::GetPaintSurface() {
    const KVPaintSurface* surface = std::as_const(*this).GetPaintSurface();
    return surface ? *surface : KVPaintSurface();
}

void KVFolioText::SetPaintSurface(const KVPaintSurface& surface, bool force) {
    SetPaintSurface(surface, force ? SurfaceUpdate::kForce : SurfaceUpdate::kIfChanged);
}

// Null when no pane is set, and also when the one set is not a KVDisplayPane.
KVDisplayPane* KVFolioText::GetPane() {
    return dynamic_cast<KVDisplayPane*>(mMembers->drawing.GetPane());
}

// The text keeps its pane as a KVDrawPrepMgr. A pane that is not one reaches the other overload as
// null, just as a null pane does.
void KVFolioText::SetPane(KVDisplayPane* pane) {
    SetPane(dynamic_cast<KVDrawPrepMgr*>(pane));
}

// The same verb is passed for both of the engine's activation arguments. While drawing is
// suspended the state changes without a redraw of the selection.
void KVFolioText::SetActive(bool active) {
    const std::int64_t verb = active ? TextEngine::kActivate : TextEngine::kDeactivate;
    TextEngine::SetActivation(
        GetEngineRef(), verb, verb,
        IsDrawingSuspended() ? TextEngine::SelectionRedraw::kNo : TextEngine::SelectionRedraw::kYes);
}

bool KVFolioText::IsActive() {
    std::int64_t display = 0;
    TextEngine::GetActivation(GetEngineRef(), nullptr, &display);
    return display == TextEngine::kStateActive;
}

// An inactive text answers false without calling the engine's idle step, because the second half
// is then not evaluated.
bool KVFolioText::BlinkCaret() {
    return IsActive() && TextEngine::IdleDocument(GetEngineRef()) != 0;
}

// The text's own operation answers the pasted range; the interface has no use for it, so it is
// dropped here.
void KVFolioText::PasteScrapMemory(const KVRangeSpec& range, KVMemObject& scrap) {
    PasteScrapMemory(scrap, range);
}

void KVFolioText::PasteString(const KVRangeSpec& range, const KVString& text) {
    PastePlainText(text, range);
}

int KVFolioText::GetZoomLevel() {
    return std::as_const(*this).GetZoomLevel();
}

// Rebuilds the data with clipboard types as keys and hands it to the text's own drop.
bool KVFolioText::DropText(const DropData& data, int offset) {
    DroppedData typed;
    for (const auto& [type, block] : data) typed.emplace(KVClipboardType(type), block);
    const int before = GetTextLength();
    DropText(typed, offset);
    // Success is read from the length: a text going from 40 to 47 units answers true, a drop that
    // adds nothing answers false.
    return GetTextLength() > before;
}

// Answers 0 however many words were cleared.
int KVFolioText::ClearNameSet() {
    ClearIgnoredWords();
    return 0;
}

std::vector<KVString> KVFolioText::GetScrapTypes() {
    return std::as_const(*this).GetScrapTypes();
}

// The undo object is given a pointer to this text, on which it acts.
std::unique_ptr<KVUndoObject> KVFolioText::CreateUndoObject(int action) {
    return std::make_unique<KVFolioUndo>(action, this);
}

// Swaps instead of setting: the caller is left holding the previous handler and can put it back
// with a second call. Passing an empty pointer takes the handler out.
void KVFolioText::ExchangeMsgHandler(std::unique_ptr<KVEmbeddedRefMsgHandler>& handler) {
    mMsgHandler.swap(handler);
}

void KVFolioText::SetMouseListener(KVFolioMouseListener* listener) {
    // The cast selects the overload for the base listener; without it this function would call
    // itself.
    SetMouseListener(static_cast<KVMouseListener*>(listener));
}

// ---- Mouse listener forwards -------------------------------------------------------------

namespace {

// Null both for no listener and for a listener of another kind, so the three calls below then do
// nothing.
KVFolioMouseListener* FolioListener(KVMouseListener* listener) {
    return dynamic_cast<KVFolioMouseListener*>(listener);
}

}  // namespace

KVFolioTextPress& KVFolioText::GetPress() {
    return mMembers->press;
}

// Ownership passes to the listener. Without a folio listener the action is destroyed unused when
// the call ends.
void KVFolioTextPress::SetPendingAction(std::unique_ptr<KVMouseAction> action) {
    if (KVFolioMouseListener* listener = FolioListener(mText.GetMouseListener()))
        listener->SetPendingMouseAction(std::move(action));
}

// The listener holds the handler, not the press, so whatever the handler captures must stay valid
// for as long as the listener may call it.
void KVFolioTextPress::SetDragHandler(std::function<void(const KVMouseEvent&)> handler) {
    if (KVFolioMouseListener* listener = FolioListener(mText.GetMouseListener()))
        listener->SetDragHandler(std::move(handler));
}

// Reaches the same listener as the drag handler, looked up anew on each call; a handler set before
// a change of listener is not carried over here.
void KVFolioTextPress::SetReleaseHandler(std::function<void(const KVMouseEvent&)> handler) {
    if (KVFolioMouseListener* listener = FolioListener(mText.GetMouseListener()))
        listener->SetReleaseHandler(std::move(handler));
}
