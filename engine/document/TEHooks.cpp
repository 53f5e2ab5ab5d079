#include "engine/document/TEHooks.h"

#include <type_traits>

namespace TextEngine {
namespace {

// A procedure of the given pointer type that does nothing and answers zero.
template <class Proc>
struct NoOp;

template <class Result, class... Args>
struct NoOp<Result (*)(Args...)> {
    static Result Call(Args...) {
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
};

template <class Proc>
constexpr Proc NoOpProc() {
    return &NoOp<Proc>::Call;
}

}  // namespace

std::int64_t KeepSegmentLength(Document*, LayoutState*, const char16_t*, LineRecord*, std::int64_t,
                               std::int64_t length) {
    return length;
}

std::uint32_t KeepCharClass(Document*, std::uint32_t, std::int64_t, const StyleRecord*, const FontRecord*,
                            std::uint32_t charClass) {
    return charClass;
}

HookTable NoOpHookTable() {
    HookTable table;
#define TE_HOOK_NOOP(name, result, params) table.name = NoOpProc<name##Type>();
    TE_HOOK_SLOTS(TE_HOOK_NOOP)
#undef TE_HOOK_NOOP
    table.lineValueProc = &KeepSegmentLength;
    table.charTransformProc = &KeepCharClass;
    // Their callers read null as "none": no page decorations, nobody told of selection changes.
    table.pageDecorationProc = nullptr;
    table.selectionChangedProc = nullptr;
    return table;
}

StyleProcs NoOpStyleProcs() {
    StyleProcs procs;
    procs.init = NoOpProc<StyleInitProc>();
    procs.installFont = NoOpProc<StyleInstallFontProc>();
    procs.measure = NoOpProc<StyleMeasureProc>();
    procs.value = NoOpProc<StyleValueProc>();
    procs.charInfo = NoOpProc<StyleCharInfoProc>();
    procs.draw = NoOpProc<StyleDrawProc>();
    procs.message = NoOpProc<StyleMessageProc>();
    procs.broadcast = NoOpProc<StyleMessageProc>();
    procs.changed = NoOpProc<StyleChangeProc>();
    procs.prepareSave = NoOpProc<StyleMessageProc>();
    procs.customText0 = NoOpProc<StyleTextProc>();
    procs.customText1 = NoOpProc<StyleTextProc>();
    procs.checkInsertion = NoOpProc<StyleCheckInsertionProc>();
    procs.portProc = NoOpProc<StyleValueProc>();
    procs.customText2 = NoOpProc<StyleTextProc>();
    procs.bytesToChars = NoOpProc<StyleConvertProc>();
    procs.charsToBytes = NoOpProc<StyleConvertProc>();
    return procs;
}

ParagraphProcs NoOpParagraphProcs() {
    ParagraphProcs procs;
    procs.first = NoOpProc<ParagraphValueProc>();
    procs.tabPosition = NoOpProc<TabPositionProc>();
    procs.tabDraw = NoOpProc<TabDrawProc>();
    procs.message = NoOpProc<ParagraphMessageProc>();
    procs.broadcast = NoOpProc<ParagraphMessageProc>();
    procs.tabsChanged = NoOpProc<TabsChangedProc>();
    procs.namedChanged = NoOpProc<NamedParagraphChangedProc>();
    return procs;
}

}  // namespace TextEngine
