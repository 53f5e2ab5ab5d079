#pragma once
// KVScriptLineDecoration: what the screenplay draws over a line of its text once the engine drew it.

#include <functional>
#include <string>

#include "Common/Graphics/KVGeometry.h"

class KVFolioText;
class KVGraphics;
class KVSPText;

// The screenplay's line decoration, called for a line of a text that belongs to a screenplay (a
// dual-dialogue column so far) as the line is drawn. It draws the automatic continued mark after
// a character cue: the owner's dialogue-top marker ("(CONT'D)" in the standard settings), one
// space after the cue's last character on the cue's baseline, on the line that ends the cue, in
// the MORE/CONTINUED font.
class KVScriptLineDecoration {
public:
    // A drawn line: its offsets in the drawn text (the end past its break), and in the engine
    // port's units (the owner's drawing graphics at its zoom) its rectangle, from the left of its
    // first character to the right of its last, its space before included, and its baseline.
    struct Line {
        int start = 0;
        int end = 0;
        KVGenericRect<int> rect;
        int baseline = 0;
    };
    // Whether the line starting at an offset of the drawn text is decorated.
    using Filter = std::function<bool(int lineStart)>;

    // Decorates the line of text, a text drawn for the screenplay text owner, in the owner's
    // drawing graphics; nothing for a line the filter refuses (an empty filter takes every line),
    // for a line that does not end its paragraph, or while the owner is not drawing.
    static void Decorate(KVFolioText& owner, KVFolioText& text, const Line& line, const Filter& filter);

    // The mark as drawn after the cue: a space and the owner's dialogue-top marker; empty when the
    // owner has no marker.
    static std::string ContinuedMarkText(KVSPText& owner);
};
