/*
 * Runs the engine's slot list, TE_HOOK_SLOTS, through a local macro in each operation, so joining,
 * testing and applying handle every listed slot alike; a null slot means the patch leaves it
 * alone.
 */
#include "FolioText/Wrapper/KVHookPatch.h"

using namespace TextEngine;

KVHookPatch& KVHookPatch::Add(const KVHookPatch& other) {
#define KV_JOIN_SLOT(name, result, params, fallback) \
    if (other.mSlots.name) mSlots.name = other.mSlots.name;
    TE_HOOK_SLOTS(KV_JOIN_SLOT)
#undef KV_JOIN_SLOT
    return *this;
}

bool KVHookPatch::IsEmpty() const {
    bool empty = true;
#define KV_EMPTY_SLOT(name, result, params, fallback) empty = empty && !mSlots.name;
    TE_HOOK_SLOTS(KV_EMPTY_SLOT)
#undef KV_EMPTY_SLOT
    return empty;
}

HookTable KVHookPatch::ApplyTo(MemoryRef doc, TextInvalidation invalidation) const {
    HookTable table{};
    GetHooks(doc, &table);
    // Starts all null, so a caller can tell a slot the patch left alone from one it took over.
    HookTable replaced{};
#define KV_PATCH_SLOT(name, result, params, fallback) \
    if (mSlots.name) {                                \
        replaced.name = table.name;                   \
        table.name = mSlots.name;                     \
    }
    TE_HOOK_SLOTS(KV_PATCH_SLOT)
#undef KV_PATCH_SLOT
    SetHooks(doc, &table, invalidation);
    return replaced;
}
