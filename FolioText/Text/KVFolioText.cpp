/*
 * Ties an engine document to the application's text object. Construction gives the document its
 * settings and hooks; the engine then reports edits and newly laid out lines through static hook
 * functions, which find the owning text and pass the report to OnTextChanged or, by way of
 * OnLinesChanged, to the layout watch. State such as the event switch, the streamed settings and
 * the pending hooks lives in mMembers, which the accessors forward to. Set-up, reading and writing
 * turn events off first and on last. A borrowed document is given neither the hooks nor the engine
 * settings.
 */
#include "FolioText/Text/KVFolioText.h"

#include <algorithm>
#include <string>

#include "Common/Core/KVException.h"
#include "Common/Fonts/KVFontSpec.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVNotificationSuppressor.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Undo/KVUndoMgr.h"
#include "FolioText/Display/KVFolioMouseListener.h"
#include "FolioText/Display/KVFolioTextScroller.h"
#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Embedded/KVEmbeddedKVTextMsgHandler.h"
#include "FolioText/Paragraphs/KVNullParagraphDataMgr.h"
#include "FolioText/Text/KVIdleLayout.h"
#include "FolioText/Text/detail/KVFolioTextMembers.h"
#include "FolioText/Wrapper/KVFolioTextHooks.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/edit/TEDeleteText.h"
#include "engine/format/TEFormatRanges.h"
#include "engine/format/TERecords.h"
#include "engine/shape/TEShape.h"

using namespace TextEngine;

namespace {

// The engine settings of a text object, applied to owned documents: attributes, host word,
// view rectangle and default font.
void SetHostInfoWord(KVFolioText& text) {
    // Read first and written back whole, so the other fields of the record keep their values.
    DocInfo info{};
    GetDocInfo(text.GetEngineRef(), &info);
    info.infoShort5 = 1;
    SetDocInfo(text.GetEngineRef(), &info, TextInvalidation::kInvalidate, 0);
}

void ApplyEngineSettings(KVFolioText& text) {
    // Attributes are only added; those the document already has stay.
    SetAttributes(text.GetEngineRef(), GetAttributes(text.GetEngineRef()) | KVFolioText::kTextAttributes);
    SetHostInfoWord(text);
}

void SetInitialViewRect(KVFolioText& text) {
    const KVGenericRect<int>& view = KVFolioText::kInitialViewRect;
    const TextEngine::Rect rect{view.Top(), view.Left(), view.Bottom(), view.Right()};
    const Shape pageArea = NewShape(GetMemoryGlobals(text.GetEngineRef()), &rect);
    SetAreas(text.GetEngineRef(), nullptr, pageArea, nullptr);
    DisposeShape(pageArea);
}

void ApplyDefaultFont(KVFolioText& text) {
    const std::u16string name = KVString(KVFontSpec::GetDefaultFontName()).ToUTF16();
    if (name.empty()) return;
    // A counted name: unit 0 holds the length and the letters follow, so a name of seven letters
    // fills units 0 to 7. A longer name is cut to kFontNameUnits - 1 units to leave room for the
    // count.
    std::uint16_t counted[kFontNameUnits] = {};
    const std::size_t units = std::min<std::size_t>(name.size(), kFontNameUnits - 1);
    counted[0] = static_cast<std::uint16_t>(units);
    std::copy_n(name.begin(), units, counted + 1);
    const KVNotificationSuppressor quiet(KVNotificationCenter::GetInstance());
    const OffsetRange whole{0, text.GetTextSize()};
    SetFontName(text.GetEngineRef(), counted, &whole, false);
}

}  // namespace

KVFolioText::KVFolioText(KVUndoMgr* undoMgr)
    : KVTheme(KVThemes::MakeDefaultTheme()), mUndoMgr(undoMgr), mMembers(std::make_unique<Members>(*this)) {
    SetUp(HookWrite::kNow);
}

// The ownership decides how far SetUp goes: a borrowed document gets no hooks, view rectangle, tab
// origin or default font from here.
KVFolioText::KVFolioText(MemoryRef document, Ownership ownership, KVUndoMgr* undoMgr)
    : KVFolioWrapper(document, ownership),
      KVTheme(KVThemes::MakeDefaultTheme()),
      mUndoMgr(undoMgr),
      mMembers(std::make_unique<Members>(*this)) {
    SetUp(HookWrite::kNow);
}

KVFolioText::KVFolioText(KVUndoMgr* undoMgr, const KVHookPatch& derivedHooks)
    : KVTheme(KVThemes::MakeDefaultTheme()), mUndoMgr(undoMgr), mMembers(std::make_unique<Members>(*this)) {
    // Only queued: SetUp with kByDerived skips WriteHooks, so the patch waits in mMembers until
    // WriteHooks is called. A hook that ran during this constructor would meet an object whose
    // derived part is not built yet.
    mMembers->hooks.Add(derivedHooks);
    SetUp(HookWrite::kByDerived);
}

KVFolioText::KVFolioText(MemoryRef templateDocument, KVUndoMgr* undoMgr)
    : KVFolioWrapper(templateDocument),
      KVTheme(KVThemes::MakeDefaultTheme()),
      mUndoMgr(undoMgr),
      mMembers(std::make_unique<Members>(*this)) {
    SetUp(HookWrite::kNow);
}

// The copy is a text of its own: no sockets, no undo manager, its own identity.
KVFolioText::KVFolioText(const KVFolioText& other)
    : KVFolioWrapper(),
      KVPlug<KVFolioText>(),
      KVForwardingScrollable(),
      KVTextInterface(),
      KVUndoable(),
      KVKeyListener(),
      std::enable_shared_from_this<KVFolioText>(),
      KVTheme(KVThemes::MakeDefaultTheme()),
      mMembers(std::make_unique<Members>(*this)) {
    // The new document gets its hooks and engine settings before CopyFrom fills it.
    SetUp(HookWrite::kNow);
    CopyFrom(other);
}

// The body runs before the members are destroyed, so the listener, the handler and the undo
// manager are told while mMembers still exists.
KVFolioText::~KVFolioText() {
    // A pane may hold its mouse listener longer than the text lives.
    if (auto* listener = dynamic_cast<KVFolioMouseListener*>(mMouseListener)) listener->TextDestroyed();
    // What this text registered in the shared embedded data goes with it.
    if (mMsgHandler) mMsgHandler->ReleaseAllRefs(*this);
    // Undoing what was recorded for this text would reach into it and its engine records.
    if (mUndoMgr) mUndoMgr->Forget(GetUndoable());
}

// ---- The members' accessors --------------------------------------------------------------

bool KVFolioText::AreEventsEnabled() const {
    return mMembers->events.IsEnabled();
}
void KVFolioText::SetEventsEnabled(bool enabled) {
    mMembers->events.SetEnabled(enabled);
}
void KVFolioText::SetViewFollowsSurface(bool follows) {
    mMembers->settings.viewFollowsSurface = follows;
}
bool KVFolioText::GetViewFollowsSurface() const {
    return mMembers->settings.viewFollowsSurface;
}
void KVFolioText::SetCenterHorizontally(bool center) {
    mMembers->settings.centerHorizontally = center;
}
bool KVFolioText::GetCenterHorizontally() const {
    return mMembers->settings.centerHorizontally;
}
KVFolioData& KVFolioText::GetFolioData() {
    return mMembers->settings;
}
const KVFolioData& KVFolioText::GetFolioData() const {
    return mMembers->settings;
}
KVSpellCheckDocData& KVFolioText::GetMarkedRanges() {
    return mMembers->settings.spellingData;
}
const KVSpellCheckDocData& KVFolioText::GetMarkedRanges() const {
    return mMembers->settings.spellingData;
}
const TextEngine::HookTable& KVFolioText::GetReplacedHooks() const {
    return mMembers->replacedHooks;
}
const KVUUID& KVFolioText::GetUUID() const {
    return mMembers->identity;
}
void KVFolioText::SetPane(KVDrawPrepMgr* pane) {
    mMembers->drawing.SetPane(pane);
}
KVDrawPrepMgr* KVFolioText::GetPane() const {
    return mMembers->drawing.GetPane();
}
void KVFolioText::SetTextListener(KVTextListener* listener) {
    mMembers->events.SetListener(listener);
}
KVTextListener* KVFolioText::GetTextListener() const {
    return mMembers->events.GetListener();
}
void KVFolioText::SuspendDrawing() {
    mMembers->drawing.Suspend();
}
bool KVFolioText::IsDrawingSuspended() const {
    return mMembers->drawing.IsSuspended();
}
std::int64_t KVFolioText::GetDrawMode(std::int64_t mode) const {
    return mMembers->drawing.DrawMode(mode);
}
const KVPaintSurface* KVFolioText::GetPaintSurface() const {
    return mMembers->surface.Get();
}

void KVFolioText::SetUndoMgr(KVUndoMgr* undoMgr) {
    // Records are dropped only when the manager changes, to null included; setting the same one
    // again keeps its undo history.
    if (mUndoMgr && mUndoMgr != undoMgr) mUndoMgr->Forget(GetUndoable());
    mUndoMgr = undoMgr;
}

KVAbstractParagraphDataMgr* KVFolioText::ProvideParagraphDataMgr() {
    return &KVNullParagraphDataMgr::GetShared();
}

int KVFolioText::GetZoomLevel() const {
    ScalingRecord scaling{};
    GetScaling(GetEngineRef(), &scaling);
    // The factor packs a fraction, numerator in the high 16 bits and denominator in the low:
    // 0x00030002 is 3/2 and gives kDefaultZoom * 3 / 2. Multiplying first keeps what 3 / 2 would
    // lose in whole numbers; the final remainder is cut off.
    const std::int64_t numerator = (scaling.factor >> 16) & 0xFFFF;
    const std::int64_t denominator = scaling.factor & 0xFFFF;
    // A zero factor counts as unscaled, and a zero denominator never reaches the division.
    if (scaling.factor == 0 || denominator == 0) return kDefaultZoom;
    return static_cast<int>(numerator * kDefaultZoom / denominator);
}

// ---- Set-up ------------------------------------------------------------------------------

void KVFolioText::SetUp(HookWrite write) {
    // Needs mMembers, which each constructor makes first. Events stay off to the end, so the
    // settings and the default font reach no listener as changes.
    SetEventsEnabled(false);
    if (!IsBorrowed()) {
        if (write == HookWrite::kNow) WriteHooks();
        ApplyEngineSettings(*this);
        SetInitialViewRect(*this);
        SetTabOrigin(GetEngineRef(), kTabOrigin);
        // A document that already holds text keeps its own fonts.
        if (GetTextSize() == 0) ApplyDefaultFont(*this);
    }
    mMsgHandler = std::make_unique<KVEmbeddedKVTextMsgHandler>();
    SetEventsEnabled(true);
}

// A new document has no page area yet: the view rectangle becomes it.
// The application's default font name over the whole (empty) text, announcing nothing.
void KVFolioText::WriteHooks() {
    // Each patch is applied once: emptying it makes a second call return here, which keeps
    // replacedHooks from being overwritten with the hooks this text put in itself.
    if (IsBorrowed() || mMembers->hooks.IsEmpty()) return;
    mMembers->replacedHooks = mMembers->hooks.ApplyTo(GetEngineRef(), TextInvalidation::kInvalidate);
    mMembers->hooks = KVHookPatch();
}

namespace {

// The engine's report of lines laid out anew, told to the text that owns the document.
void LinesChangedHook(TextEngine::Document* doc, std::int64_t top, std::int64_t bottom, std::int64_t left,
                      std::int64_t right) {
    // The pointer goes through KVFolioWrapper, the type the owner is registered as, before
    // dynamic_cast looks for a text. A null owner or another kind of wrapper gives null, and the
    // report is dropped.
    auto* text = dynamic_cast<KVFolioText*>(static_cast<KVFolioWrapper*>(doc->owner));
    if (text) text->OnLinesLaidOut(top, bottom, left, right);
}

// Runs one direction of the stream form, during which the text sends no events. A damaged stream
// leaves the text as the engine repaired it, with events on again.
template <class Transfer>
void TurnEventsOnAfterFailure(KVFolioText& text, Transfer&& transfer) {
    // WillRead and WillWrite turn events off, DidRead and DidWrite turn them on; an exception in
    // between skips the second half, so the switch is set back here. The caller still gets the
    // same exception.
    try {
        transfer();
    } catch (const KVException&) {
        text.SetTextEventsEnabled(true);
        throw;
    }
}

}  // namespace

KVHookPatch KVFolioText::TextHooks() {
    return KVHookPatch()
        .Set(&HookTable::offsetChangedProc, OffsetChangedHook)
        .Set(&HookTable::linesChangedProc, LinesChangedHook)
        .Set(&HookTable::drawInvisiblesProc, KVFolioTextHooks::DrawInvisibles);
}

void KVFolioText::OffsetChangedHook(TextEngine::Document* doc, std::int64_t offset, std::int64_t delta) {
    // The document's owner is the wrapper that registered it; a text object unless some other
    // wrapper took the document over.
    auto* text = dynamic_cast<KVFolioText*>(static_cast<KVFolioWrapper*>(doc->owner));
    if (text) text->OnTextChanged(static_cast<int>(offset), static_cast<int>(delta));
}

KVFolioTextLayoutWatch& KVFolioText::GetLayoutWatch() {
    return mMembers->layout;
}

const KVFolioTextLayoutWatch& KVFolioText::GetLayoutWatch() const {
    return mMembers->layout;
}

void KVFolioText::OnLinesLaidOut(std::int64_t top, std::int64_t bottom, std::int64_t left,
                                 std::int64_t right) {
    OnLinesChanged(top, bottom, left, right);
}

void KVFolioText::OnLinesChanged(std::int64_t top, std::int64_t bottom, std::int64_t left,
                                 std::int64_t right) {
    mMembers->layout.TellLinesChanged(top, bottom, left, right);
}

// The panes repaint where the range shows; a text no pane listens to repaints its whole surface.
void KVFolioText::RedrawRange(const Range& range) {
    if (!mMembers->layout.TellRangeChanged(range.start, range.end)) Redraw();
}

// ---- Stream form -------------------------------------------------------------------------

void KVFolioText::Read(KVIStream& stream) {
    TurnEventsOnAfterFailure(*this, [&] { KVFolioWrapper::Read(stream); });
}

void KVFolioText::Write(KVOStream& stream) {
    TurnEventsOnAfterFailure(*this, [&] { KVFolioWrapper::Write(stream); });
}

void KVFolioText::WillWrite(KVOStream&) {
    SetEventsEnabled(false);
}

void KVFolioText::DidWrite() {
    SetEventsEnabled(true);
}

void KVFolioText::WillRead(KVIStream&) {
    // Off before the delete, so that emptying the old text is not announced as an edit; DidRead
    // turns them on again.
    SetEventsEnabled(false);
    const OffsetRange whole{0, GetTextSize()};
    DeleteRanges(GetEngineRef(), &whole, 0);
}

void KVFolioText::DidRead() {
    // The host word is set again after the read, and the base class finishes its part before
    // events come back on.
    if (!IsBorrowed()) SetHostInfoWord(*this);
    KVFolioWrapper::DidRead();
    SetEventsEnabled(true);
}

void KVFolioText::ReadData(KVIStream& stream) {
    const std::int32_t spacingBefore = mMembers->settings.spacingMode;
    stream.ReadObject(mMembers->settings);
    // Added to whatever attributes the document has after the read; ORing in bits that are already
    // set changes nothing.
    if (!IsBorrowed()) ApplyEngineSettings(*this);
    // The text read was measured before its spacing mode was known.
    const std::int32_t spacingRead = mMembers->settings.spacingMode;
    // ReadObject has already stored the new mode, so the old one is put back for SetSpacingMode to
    // change from. With 1 before and 2 in the stream, the setting goes to 2, back to 1, and
    // SetSpacingMode(2) then lays out the text with one more point for each character.
    mMembers->settings.spacingMode = spacingBefore;
    SetSpacingMode(spacingRead);
}

void KVFolioText::WriteData(KVOStream& stream) {
    // The same single record that ReadData reads; its field order comes from
    // KVFolioData::TransferFields.
    stream.WriteObject(mMembers->settings);
}
