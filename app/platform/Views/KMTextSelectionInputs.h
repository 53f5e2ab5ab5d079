#pragma once
// KMTextSelectionInputs: what the answers of a text view's toolbar items read of its caret.

#include <cstdint>
#include <optional>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"

class KVFolioText;

// The caret's paragraph (where it starts, whether it is empty, its element and format), the
// styles at the caret, the embedded object there, the undo state and whether the text is secured:
// a text view's items (element, style, alignment, highlighter, revisions, bookmarks, dual dialogue)
// answer the same for two carets whose inputs are equal. Nothing for a selection of a range, whose
// answers read the whole range.
struct KMTextSelectionInputs {
    const KVFolioText* text = nullptr;
    const void* pane = nullptr;  // the display pane, compared only
    int paragraphStart = -1;
    int paragraphLength = 0;  // in units, counted up to 2: empty, one unit or more
    int element = 0;
    KVParagraphDesc paragraph;
    KVFontDesc selectionFont;
    KVFontDesc caretFont;
    std::int64_t embeddedKind = 0;
    bool canUndo = false;
    bool canRedo = false;
    bool secured = false;

    // The inputs of the text's caret as it is now; nothing for a range or without a text.
    static std::optional<KMTextSelectionInputs> Of(KVFolioText* text, const void* pane);
    bool operator==(const KMTextSelectionInputs& other) const;
};
