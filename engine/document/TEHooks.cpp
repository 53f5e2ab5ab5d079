/*
 * Expands the one slot list, TE_HOOK_SLOTS, into a constant table of defaults and into the code
 * that fills a caller's empty slots from it. A slot added to the list therefore reaches both
 * without an edit here.
 */
#include "engine/document/TEHooks.h"

#include "engine/document/detail/TEDefaultProcs.h"
#include "engine/draw/detail/TEDrawHooks.h"
#include "engine/edit/TEInsertText.h"
#include "engine/layout/TELineLayout.h"
#include "engine/port/detail/TEPortDraw.h"
#include "engine/port/detail/TEPortFonts.h"
#include "engine/select/TEMouse.h"
#include "engine/select/TEPositions.h"
#include "engine/select/TESelection.h"
#include "engine/text/detail/TETextBlocks.h"

namespace TextEngine {
namespace {

// Designated initializers must follow the order of the fields; both come from the same list, so
// they cannot drift apart.
constexpr HookTable kDefaultHooks{
#define TE_HOOK_DEFAULT(name, result, params, fallback) .name = fallback,
    TE_HOOK_SLOTS(TE_HOOK_DEFAULT)
#undef TE_HOOK_DEFAULT
};

}  // namespace

std::int64_t KeepSegmentLength(Document*, LayoutState*, const char16_t*, LineRecord*, std::int64_t,
                               std::int64_t length) {
    return length;
}

void KeepMeasuredPositions(Document*, RunWalker*, const char16_t*, std::int64_t, float*, double) {}

std::uint32_t KeepCharClass(Document*, std::uint32_t, std::int64_t, const StyleRecord*, const FontRecord*,
                            std::uint32_t charClass) {
    return charClass;
}

HookTable DefaultHookTable() {
    return kDefaultHooks;
}

void FillMissingHooks(HookTable* hooks) {
// A slot already set is never overwritten, so filling a table twice changes nothing.
#define TE_HOOK_FILL(name, result, params, fallback) \
    if (!hooks->name) hooks->name = kDefaultHooks.name;
    TE_HOOK_SLOTS(TE_HOOK_FILL);
#undef TE_HOOK_FILL
}

}  // namespace TextEngine
