#pragma once
// The typing format of new styled-text attribute values (an item's body text).

class KVFontDesc;
class KVTextInterface;

// "Arial", 12 points, plain, black on white, every field valid; built once and kept for the
// process (safe against concurrent first use).
const KVFontDesc& GetDefaultStyledTextFormat();

// Applies the default format to the text's selection, so that typing into a new, empty text
// starts in it. The text objects call it when they make the text of a new styled-text value.
void ApplyDefaultStyledTextFormat(KVTextInterface& text);
