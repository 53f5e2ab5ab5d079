#include "script/Embedded/KVDualDialogueLineHook.h"

#include "FolioText/Text/KVFolioText.h"

namespace {

KVDualDialogueLineHook::State& Slot() {
    static KVDualDialogueLineHook::State state;
    return state;
}

}  // namespace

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
    const KVGenericRange<int> cue = state.column->GetParagraphRange(0);
    const bool broken = cue.end > cue.start && state.column->GetCharacterAt(cue.end - 1) == u'\r';
    const int cueEnd = broken ? cue.end - 1 : cue.end;
    return lineStart >= cue.start && lineStart <= cueEnd;
}
