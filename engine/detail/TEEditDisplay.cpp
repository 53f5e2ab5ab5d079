#include "engine/detail/TEEditDisplay.h"

#include "engine/TEDocument.h"
#include "engine/TEGlobals.h"
#include "engine/TELineLayout.h"

#include <initializer_list>

namespace TextEngine::detail {

void LayOutEditedBlock(Document* doc, TextBlock* block, EditResult* result) {
    ComputeLines(doc, block, result, false);
}

// The drawing layer draws the range once it is part of the engine; until then the range is laid
// out, which is what a display with draw mode 0 does.
void DisplayRange(Document* doc, std::int64_t begin, std::int64_t end, std::int64_t drawMode) {
    (void)drawMode;
    LayoutRange(doc, begin, end < 0 ? doc->textLength : end);
}

// The selection layer's highlight; nothing is shown without it.
void HideSelectionHighlight(Document* doc) { (void)doc; }

// The caret layer's; no caret is drawn without it.
bool HideShownCaret(Document* doc) {
    (void)doc;
    return false;
}

void ShowCaretAgain(Document* doc) { (void)doc; }

// The drawing layer's; without it the changed range is redrawn instead.
bool DrawTypedUnitsInPlace(Document* doc, const StyleRecord* style, std::int64_t count) {
    (void)doc;
    (void)style;
    (void)count;
    return false;
}

bool IsEditingKeyUnit(const Document* doc, char16_t unit) {
    const std::int16_t* codes = doc->globals->engineSettings;
    for (int setting : {kSettingBackspace, kSettingLeft, kSettingRight, kSettingUp, kSettingDown, kSettingDelete}) {
        if (codes[setting] != 0 && static_cast<char16_t>(codes[setting]) == unit) return true;
    }
    return false;
}

// The editing keys' actions (backspace, forward delete, arrows) are carried out here once they
// are part of the engine; until then a key changes nothing and is never inserted as a character.
void CarryOutEditingKey(Document* doc, const char16_t* units, std::int64_t index, std::int64_t modifiers,
                        std::int64_t drawMode) {
    (void)doc;
    (void)units;
    (void)index;
    (void)modifiers;
    (void)drawMode;
}

// The document extent and page painting keep the page count once they are part of the engine.
void UpdateRepeatingPageCount(Document* doc) { (void)doc; }

// The formats-over-ranges layer runs the custom text procedures once it is part of the engine.
void TellStylesOfDeletion(Document* doc, std::int64_t begin, std::int64_t end) {
    (void)doc;
    (void)begin;
    (void)end;
}

} // namespace TextEngine::detail
