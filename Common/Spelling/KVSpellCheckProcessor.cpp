#include "Common/Spelling/KVSpellCheckProcessor.h"

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Core/KVException.h"
#include "Common/Spelling/KVSpellCheck.h"

KVSpellCheckProcessor::KVSpellCheckProcessor(KVTextInterface& text, std::shared_ptr<KVSpellCheck> engine,
                                             Registration registration)
    : KVTextProcessor(text, registration), mEngine(std::move(engine)) {
    if (!mEngine) throw KVException("Spell-check processor without an engine", 0);
    SetInvoker(KVPeriodicActionFactory::GetInstance().CreateWithFrequency(*this, kFrequency));
}

// The invoker goes first, so that no periodic call reaches a half-destroyed processor.
KVSpellCheckProcessor::~KVSpellCheckProcessor() {
    SetInvoker(nullptr);
}

void KVSpellCheckProcessor::ProcessText(Range* range, std::vector<Range>&) {
    if (!mEngine->IsEngineReady()) {
        mUncheckedText = true;
        return;
    }
    if (!mEngine->CheckRange(GetText(), range)) return;
    for (const Range& marks : mEngine->GetChangedMarks(*range)) NoteChangedMarks(marks);
    mEngine->Invalidate(*range, Priority::kNormal);
}

void KVSpellCheckProcessor::DidChangeText(int offset, int delta) {
    mEngine->TextChanged(offset, delta);
}

bool KVSpellCheckProcessor::QueueUncheckedText() {
    if (!mUncheckedText || !mEngine->IsEngineReady()) return false;
    mUncheckedText = false;
    AddRange(GetDocumentRange(), Priority::kNormal);
    return true;
}
