#pragma once
// The engine hook slots a text installs in its document. Each level of a text adds its own slots
// to one patch, and the patch is written into the document's table once, with one invalidation,
// so a new text is not laid out again once per level.

#include "engine/document/TEDocumentSettings.h"
#include "engine/document/TEHooks.h"
#include "engine/memory/TEMemory.h"

class KVHookPatch {
public:
    KVHookPatch() = default;

    // Sets one slot: patch.Set(&TextEngine::HookTable::drawPageProc, DrawPageHook).
    template <typename Proc>
    KVHookPatch& Set(Proc TextEngine::HookTable::*slot, Proc proc) {
        mSlots.*slot = proc;
        return *this;
    }
    // The slots other sets join these; where both set a slot, other's procedure is kept.
    KVHookPatch& Add(const KVHookPatch& other);

    bool IsEmpty() const;
    // The procedures set, null in the slots the patch leaves alone.
    const TextEngine::HookTable& GetSlots() const { return mSlots; }

    // Writes the set slots over the document's table in one SetHooks, the other slots as they
    // are, and answers what the set slots held before (null elsewhere): the engine's own
    // procedures, for hooks that pass calls on to them.
    TextEngine::HookTable ApplyTo(TextEngine::MemoryRef doc, TextEngine::TextInvalidation invalidation) const;

private:
    TextEngine::HookTable mSlots{};
};
