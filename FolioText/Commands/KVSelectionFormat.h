#pragma once
// KVSelectionFormat: the format reads and edits of a text's selection that the command handlers
// and the menu commands share.

#include <string>

#include "Common/Fonts/KVFontDesc.h"

class KVFolioText;

namespace KVSelectionFormat {

// The selection's font description is read over at most this many characters.
inline constexpr int kFontDescLimit = 10000;
// The most lines of space before a paragraph takes.
inline constexpr int kMaxSpaceBeforeLines = 30;

// The character format of the selection over at most its first kFontDescLimit characters (a
// field is valid when it is the same over that range); the cost follows the style runs of that
// range, not the selection's length.
KVFontDesc GetFontDesc(KVFolioText& text);
// In one undo step of the type, applies the description to the whole selection.
void ApplyFontDesc(KVFolioText& text, int undoType, const KVFontDesc& desc);
// Reports "Space Before 0" .. "Space Before 3" (no event for more lines) and, in one undo step,
// gives the selection's paragraphs that many lines (of the line height at the selection start)
// of space before; posts "Text Changed". Lines outside 0 .. 30 are refused: nothing happens and
// the answer is false.
bool SetSpaceBefore(KVFolioText& text, int lines);
// Posts "Text Changed" with the text as sender.
void PostTextChanged(KVFolioText& text);
// Reports a usage event of the name, without category or value.
void Report(const std::string& eventName);

}  // namespace KVSelectionFormat
