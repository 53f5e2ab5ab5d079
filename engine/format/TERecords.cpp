#include "engine/format/TERecords.h"

#include "engine/core/detail/TENoOpProc.h"

namespace TextEngine {

// A table of no-ops, and the filling of a table's null slots, walk the slot list.
#define TE_NOOP_PROC(name, type) .name = detail::kNoOp,
#define TE_FILL_PROC(name, type) \
    if (!procs->name) procs->name = defaults.name;

StyleProcs NoOpStyleProcs() {
    return StyleProcs{TE_STYLE_PROCS(TE_NOOP_PROC)};
}

void FillMissingProcs(StyleProcs* procs, const StyleProcs& defaults) {
    TE_STYLE_PROCS(TE_FILL_PROC);
}

ParagraphProcs NoOpParagraphProcs() {
    return ParagraphProcs{TE_PARAGRAPH_PROCS(TE_NOOP_PROC)};
}

void FillMissingProcs(ParagraphProcs* procs, const ParagraphProcs& defaults) {
    TE_PARAGRAPH_PROCS(TE_FILL_PROC);
}

#undef TE_FILL_PROC
#undef TE_NOOP_PROC

}  // namespace TextEngine
