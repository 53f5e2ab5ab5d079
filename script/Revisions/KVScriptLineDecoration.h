#pragma once
// KVScriptLineDecoration: what the screenplay draws over a line of its text once the engine drew it.

#include <functional>
#include <string>

#include "Common/Graphics/KVGeometry.h"

class KVFolioText;
class KVGraphics;
class KVSPText;

// The screenplay's line decoration, called for a line of a text that belongs to a screenplay (its
// own text or a dual-dialogue column) as the line is drawn. It draws the automatic continued mark
// after a character cue: the owner's dialogue-top marker ("(CONT'D)" in the standard settings),
// one space after the cue's last character on the cue's baseline, on the line that ends the cue,
// in the MORE/CONTINUED font. Beside the first line of a numbered paragraph of the screenplay's
// own text it draws the paragraph's scene number in the margins the scene-number settings show.
// Nothing is drawn while the owner's margin drawing is off. Drawing reads the document and
// changes nothing in it.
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

    // A line of the screenplay's own text as drawn: the line (engine port units), whether it is
    // the first of its paragraph and whether it ends it, the left of its page in the same units
    // and the page's index.
    struct ScriptLine {
        Line line;
        bool startsParagraph = false;
        bool endsParagraph = false;
        int pageLeft = 0;
        int page = 0;
    };
    // Draws what goes beside a line of the screenplay text in the text's drawing graphics: the
    // scene numbers of the paragraph it starts, and after a cue that carries the automatic
    // continued mark (while the script's automatic continueds are on) the mark. Nothing while the
    // text is not drawing.
    static void DecorateScriptLine(KVSPText& text, const ScriptLine& line);

    // The scene number's boxes, in the graphics' units, for a number `width` wide whose line box
    // starts at top and is `height` high. The left box starts at the left position from the
    // page's left and the number starts where it starts; the right box ends at the right
    // position and so does the number. Each box is 10 wider than the number. On screen a box is filled with
    // the page's colour first, so that a line drawn again over itself does not thicken its number.
    static KVGenericRect<int> LeftSceneNumberBox(int pageLeft, int leftPosition, int width, int top,
                                                 int height);
    static KVGenericRect<int> RightSceneNumberBox(int pageLeft, int rightPosition, int width, int top,
                                                  int height);
    // The room a scene number's box leaves beside the number.
    static constexpr int kSceneNumberPad = 10;

private:
    static void DrawContinuedMark(KVSPText& owner, KVFolioText& text, KVGraphics& graphics, const Line& line);
    static void DrawSceneNumbers(KVSPText& text, KVGraphics& graphics, const ScriptLine& line);
};
