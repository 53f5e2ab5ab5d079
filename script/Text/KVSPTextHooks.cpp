// The screenplay text's hooks of its base text objects and its small operations: invalidation
// after script changes, the redisplay after typing in a cue, the raw deletion that takes the
// notes of deleted paragraphs with it, and the alternates and smart-typing entries.

#include "FolioText/Display/KVScopedDrawPrep.h"
#include "script/Text/KVSPText.h"

#include <utility>
#include <vector>

#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVRangeSpec.h"
#include "engine/core/TEGeometry.h"
#include "engine/draw/TEDraw.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVSPPageBands.h"
#include "script/Pages/KVSPPageDecorations.h"
#include "script/Paragraphs/KVAltCommands.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVRevisionMgr.h"
#include "script/Revisions/KVRevisionObject.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPTextData.h"
#include "script/Typing/KVSPTypingParagraphs.h"
#include "script/Typing/KVSmartTypeHooks.h"

namespace {

// The redisplay the engine is asked for after typing in a cue.
constexpr std::int64_t kCueRedisplayMode = 5;

bool IsSpeechType(KVElementTypeID type) {
    return type == KVElementTypes::kParenthetical || type == KVElementTypes::kDialogue;
}

}  // namespace

KVScopedDrawPrep KVSPText::PrepareDrawing() {
    return KVScopedDrawPrep(std::as_const(*this).GetPane(), IsDrawingSuspended()
                                                                ? KVScopedDrawPrep::Arming::kDisarmed
                                                                : KVScopedDrawPrep::Arming::kArmed);
}

void KVSPText::InvalidateRect(const KVGenericRect<int>& rect) {
    const KVScopedDrawPrep drawing = PrepareDrawing();
    mPageBands->InvalidateVisible(rect);
}

// What the script's change shows is repainted where it shows: the lines it changed are reported by
// the layout, and the page decorations that depend on the script are compared here.
void KVSPText::OnScriptChanged() {
    mRedrawFlag = true;
    mDecorations->Follow();
}

// ---- Typing into the last paragraph -------------------------------------------------------

// The empty paragraph that ends the text has no character of its own: a caret set there takes
// the typing style of the paragraph break before it, the paragraph above's (a heading's capitals
// over a new action). The first key typed there takes the paragraph's own style sheet instead;
// a style the writer chose for it (bold, say) keeps the style sheet and stays.
void KVSPText::OnCharacterAboutToInsert() {
    const int size = GetTextSize();
    const KVGenericRange<int> caret = GetSelection();
    if (size == 0 || !caret.IsCaret() || caret.start != size || GetParagraphRange(size).start != size) return;
    const KVScript* script = GetScript();
    const KVElement* element = script ? script->GetElementAt(KVPositionSpec(size)) : nullptr;
    if (!element) return;
    const KVStyleSheetID sheet = element->GetParagraphSpec().GetStyleSheetID();
    if (sheet.IsEmpty() || GetTypingStyleID() == sheet.GetStyleID()) return;
    SetTypingStyleSheet(sheet);
}

// ---- Typing in a cue ---------------------------------------------------------------------

void KVSPText::OnCharacterInserted() {
    const std::optional<KVGenericRange<int>> span = GetCueRedisplaySpan();
    if (!span) return;
    const KVScopedDrawPrep drawing = PrepareDrawing();
    TextEngine::DrawDocumentRange(GetEngineRef(), TextEngine::OffsetRange{span->start, span->end}, nullptr,
                                  nullptr, nullptr, nullptr, GetDrawMode(kCueRedisplayMode));
}

std::optional<std::int16_t> KVSPText::GetNewTextCustomStyle() const {
    const KVRevisionMgr& revisions = mTextData->GetRevisionMgr();
    if (!revisions.GetRevisionMode()) return 0;
    const KVRevisionObject* active = revisions.GetActiveRevision();
    return static_cast<std::int16_t>(active ? active->GetID() : 0);
}

std::optional<KVGenericRange<int>> KVSPText::GetCueRedisplaySpan() {
    const int size = GetTextSize();
    const KVGenericRange<int> cue = GetParagraphRange(GetSelection().start);
    if (GetElementTypeAt(KVRangeSpec(cue.start)) != KVElementTypes::kCharacter || cue.end >= size)
        return std::nullopt;
    int end = cue.end;
    while (end < size && IsSpeechType(GetElementTypeAt(KVRangeSpec(end)))) end = GetParagraphRange(end).end;
    return KVGenericRange<int>{cue.end, end == cue.end ? -1 : end};
}

// ---- The raw deletion --------------------------------------------------------------------

void KVSPText::RemoveRange(const KVRangeSpec& range) {
    const KVGenericRange<int> resolved = ResolveRange(range);
    if (!resolved.IsUnresolved() && !resolved.IsEmpty()) DeleteNotesOfWholeParagraphs(resolved);
    KVMultiPageText::RemoveRange(range);
}

// Only paragraphs from the one holding the range start on can lie inside it. The ids are
// collected first: deleting a note changes its run's list. The notes go before the characters,
// inside the edit's undo step when there is one, whose record keeps them to be put back.
void KVSPText::DeleteNotesOfWholeParagraphs(KVGenericRange<int> range) {
    std::vector<int> ids;
    KVSPParagraphDataMgr* runs = GetParagraphDataMgr();
    const int size = GetTextSize();
    for (int start = GetParagraphRange(range.start).start; start < range.end && start < size;) {
        const KVGenericRange<int> paragraph = GetParagraphRange(start);
        if (paragraph.start >= range.start && paragraph.end <= range.end) {
            if (const KVSPParagraphRun* run = runs->GetRunAt(KVPositionSpec(paragraph.start))) {
                const std::vector<int> noteIDs = run->GetScriptNoteIDs();
                ids.insert(ids.end(), noteIDs.begin(), noteIDs.end());
            }
        }
        if (paragraph.end <= start) break;
        start = paragraph.end;
    }
    KVScriptNoteMgr& notes = GetScriptNoteMgr();
    for (const int id : ids)
        if (KVScriptNote* note = notes.GetNote(id)) notes.DeleteNote(*note);
}

// ---- Alternates and smart typing ---------------------------------------------------------

void KVSPText::ChooseAlt(int index) {
    KVAltCommands::ChooseAlt(*this, GetParagraphRange(GetSelection().start).start, index);
}

void KVSPText::BeginCharacterSmartType() {
    if (!IsSmartTypeEnabled(KVElementTypes::kCharacter)) return;
    if (!KVSPTypingParagraphs(*this).TextRange(GetSelection().start).IsEmpty()) return;
    KVSmartTypeHooks::GetInstance().BeginParagraph(*this);
}
