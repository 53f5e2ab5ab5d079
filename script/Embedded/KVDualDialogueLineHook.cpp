/*
 * Lets the engine's line-drawn callback, which gets no owner or column in its arguments, decorate
 * the cue lines of a column. StateScope publishes owner, column and continued flag in one slot,
 * ColumnSettingsScope installs the callback on the column's document, and the callback reads the
 * slot while lines are drawn. Both scopes must be alive during the drawing: without the slot
 * filled the callback returns at once, and without the hooks it is not reached through this table.
 */
#include "script/Embedded/KVDualDialogueLineHook.h"

#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/layout/TELineQueries.h"
#include "script/Revisions/KVScriptLineDecoration.h"

namespace {

// Created on first use and shared by the whole process, so the scopes that write it must end in
// the reverse order of their start.
KVDualDialogueLineHook::State& Slot() {
    static KVDualDialogueLineHook::State state;
    return state;
}

}  // namespace

// The former state is copied before the body overwrites the slot, which lets one column's drawing
// nest inside another's.
KVDualDialogueLineHook::StateScope::StateScope(const State& state) : mPrevious(Slot()) {
    Slot() = state;
}

KVDualDialogueLineHook::StateScope::~StateScope() {
    Slot() = mPrevious;
}

const KVDualDialogueLineHook::State& KVDualDialogueLineHook::GetState() {
    return Slot();
}

bool KVDualDialogueLineHook::ShouldDecorate(std::int64_t lineStart) {
    const State& state = Slot();
    if (state.column == nullptr || !state.continued) return false;
    // The range's end is exclusive, while the test below accepts cueEnd itself. A cue of 0 to 4
    // with a carriage return at 3 gives cueEnd 3, so a line starting at 4, in the next paragraph,
    // is refused. An empty range skips the character read, which would otherwise fall before its
    // start.
    const KVGenericRange<int> cue = state.column->GetParagraphRange(0);
    const bool broken = cue.end > cue.start && state.column->GetCharacterAt(cue.end - 1) == u'\r';
    const int cueEnd = broken ? cue.end - 1 : cue.end;
    return lineStart >= cue.start && lineStart <= cueEnd;
}

namespace {

// The mode the owner's own edits draw in: 0 while its drawing is suspended.
constexpr std::int64_t kOwnerDrawMode = 1;

// Replaces the printing bits alone and masks the argument, so a caller may pass a whole attribute
// word.
void SetPrinting(TextEngine::MemoryRef document, std::int64_t printing) {
    const TextEngine::MemoryLock lock(document);
    TextEngine::Document* doc = lock.As<TextEngine::Document>();
    doc->attributes = (doc->attributes & ~TextEngine::kAttrPrinting) | (printing & TextEngine::kAttrPrinting);
}

}  // namespace

KVDualDialogueLineHook::ColumnSettingsScope::ColumnSettingsScope(TextEngine::MemoryRef column,
                                                                 const KVFolioText& owner)
    : mColumn(column) {
    // The column's own hooks and printing bits must be read before the calls below replace them.
    TextEngine::GetHooks(mColumn, &mHooks);
    mPrinting = TextEngine::GetAttributes(mColumn) & TextEngine::kAttrPrinting;
    const TextEngine::HookTable hooks = ColumnHooks(mColumn);
    const bool redraws = owner.GetDrawMode(kOwnerDrawMode) != 0;
    TextEngine::SetHooks(
        mColumn, &hooks,
        redraws ? TextEngine::TextInvalidation::kInvalidate : TextEngine::TextInvalidation::kKeep);
    SetPrinting(mColumn, TextEngine::GetAttributes(owner.GetEngineRef()));
}

KVDualDialogueLineHook::ColumnSettingsScope::~ColumnSettingsScope() {
    // Putting the hooks back keeps the text as laid out, whatever the draw mode was at the start.
    // The column's document must still exist here, since only its reference is held.
    TextEngine::SetHooks(mColumn, &mHooks, TextEngine::TextInvalidation::kKeep);
    SetPrinting(mColumn, mPrinting);
}

TextEngine::HookTable KVDualDialogueLineHook::ColumnHooks(TextEngine::MemoryRef column) {
    const TextEngine::MemoryLock lock(column);
    // A copy of the table: setting the line hook below leaves the engine's defaults untouched for
    // other documents.
    TextEngine::HookTable hooks = lock.As<TextEngine::Document>()->globals->defaultHooks;
    hooks.lineDrawnProc = &KVDualDialogueLineDecorationHook;
    return hooks;
}

void KVDualDialogueLineDecorationHook(TextEngine::Document*, TextEngine::RunWalker*, std::int64_t lineStart,
                                      std::int64_t lineEnd, const TextEngine::TextBlock*,
                                      const TextEngine::LineRecord* first, const TextEngine::LineRecord*,
                                      const TextEngine::Rect* lineRect, std::int64_t) {
    const KVDualDialogueLineHook::State& state = KVDualDialogueLineHook::GetState();
    if (state.owner == nullptr || state.column == nullptr || lineRect == nullptr) return;
    KVScriptLineDecoration::Line line;
    line.start = static_cast<int>(lineStart);
    line.end = static_cast<int>(lineEnd);
    line.rect = KVFolioUtils::EngineRectToRect(*lineRect);
    line.baseline = static_cast<int>(TextEngine::LineBaseline(first, *lineRect));
    // The predicate is handed on rather than tested here, so the choice of lines is left to the
    // decoration.
    KVScriptLineDecoration::Decorate(*state.owner, *state.column, line,
                                     &KVDualDialogueLineHook::ShouldDecorate);
}
