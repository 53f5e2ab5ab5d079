#pragma once
// KVRevisionDrawing: how revised text shows when a screenplay text is drawn.

#include <cstdint>
#include <functional>
#include <string>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Wrapper/KVHookPatch.h"

namespace TextEngine {
struct Document;
struct LineRecord;
struct Rect;
struct RunWalker;
struct StyleRecord;
struct TextBlock;
}  // namespace TextEngine

class KVGraphics;
class KVRevisionMgr;
class KVRevisionObject;
class KVSPText;

// Revised text carries the id of its revision set in the style entry of its run. While the text
// is drawn, a revised run of a shown set takes the set's colour and style (the text's runs stay
// as they are), and a line holding shown revised text or text deleted under a shown set gets the
// set's mark in the right margin, its right end at the mark location from the page's left.
// Which set is shown: the active one, or with "Last" the one that governs the page; with show
// all sets every set's text is styled, and with show all marks every revised line is marked with
// the latest of its sets. The speeches of a highlighted character are drawn on its colour.
// Drawing reads the document and changes nothing in it.
class KVRevisionDrawing {
public:
    // The engine hooks of a screenplay text that draw revisions.
    static KVHookPatch Hooks();

    // What a revised run of the set id looks like when drawn: whether it is styled (a shown set
    // that exists), its colour and the style bits switched on (kept: the run's own colour, as
    // when printing with coloured revisions off).
    struct RunLook {
        bool styled = false;
        bool keepsColor = true;
        KVColor color;
        int style = 0;
    };
    // The run of set id at the position; counts the set for its line's mark when it is styled or
    // show all marks is on. Nothing for id 0.
    static RunLook StyleRun(KVSPText& text, std::int32_t id, int position, bool printing);

    // The set whose revised text the position shows: the active set's id, or with "Last" the id
    // of the set governing the position's page; -1 when there is none.
    static std::int32_t GetShownRevisionID(KVSPText& text, int position);

    // The mark of a drawn line, from its first character through its last (both included), after
    // its runs were styled: the set met on it (the later of its latest revised run and its text
    // deleted) when that set's mark is to be drawn; null otherwise. A comparison text marks a
    // line of revision 5 whose own mark is not drawn with "|" (answered through comparisonMark).
    static const KVRevisionObject* DecideLineMark(KVSPText& text, KVGenericRange<int> line,
                                                  bool* comparisonMark);
    // Whether the line's mark of set lineID is drawn while shownID is shown: the same set, show
    // all marks on, or a run or deletion of the shown set lies in the range (end excluded).
    static bool ShouldDrawMark(KVSPText& text, std::int32_t shownID, std::int32_t lineID,
                               KVGenericRange<int> range);

    // The box of a mark, in the graphics' units: its right edge at pageLeft plus the mark
    // location, as wide as the mark plus 5, as high as the mark font's line, standing on the
    // line's baseline down to the font's descent.
    static KVGenericRect<int> MarkBox(int pageLeft, int markLocation, int markWidth, int baseline, int ascent,
                                      int descent);
    // The mark box held to its line's band, from bandTop to bandBottom (graphics units): each line
    // draws only in its own rows, so a line redrawn alone leaves its neighbours' marks as a whole
    // drawing leaves them. A band without height leaves the box as it is.
    static KVGenericRect<int> BandedMarkBox(const KVGenericRect<int>& box, int bandTop, int bandBottom);

    // The name of the character who speaks the paragraph at the position: the cue (its extension
    // left out) that a Dialogue or Parenthetical paragraph follows, or the Character paragraph's
    // own; empty for any other paragraph.
    static std::string GetSpeakingCharacter(KVSPText& text, int position);
    // The background a run at the position is drawn on when its speaker is highlighted; none
    // (answers false) otherwise. Asks nothing of a text with no highlighted character.
    static bool GetHighlightBackground(KVSPText& text, int position, KVColor* background);

    // How a tagged run is drawn while tag mode is on: its colour, its background (Unset: its
    // own) and the style bits switched on; answers false for a run drawn as it is. The tagging
    // layer installs it; none installed: tags are not drawn. Tag mode's look goes over a
    // character highlight.
    using TagLook = std::function<bool(KVSPText& text, std::uint16_t tagNumber, KVColor* color,
                                       KVColor* background, int* style)>;
    static TagLook SetTagLook(TagLook look);

    // The engine hooks.
    static bool DrawStyleHook(TextEngine::Document* doc, TextEngine::RunWalker* walker,
                              std::int64_t textOffset, std::int64_t count, TextEngine::StyleRecord* drawn);
    static void LineDrawnHook(TextEngine::Document* doc, TextEngine::RunWalker* walker,
                              std::int64_t lineStart, std::int64_t lineEnd,
                              const TextEngine::TextBlock* block, const TextEngine::LineRecord* first,
                              const TextEngine::LineRecord* last, const TextEngine::Rect* lineRect,
                              std::int64_t mode);

private:
    // Where a line's mark goes, in graphics units: the page's left, the line's baseline and the
    // line's band from its top to its bottom.
    struct MarkPlace {
        int pageLeft = 0;
        int baseline = 0;
        int bandTop = 0;
        int bandBottom = 0;
    };
    // Draws the mark; on screen over the colour of the page (its index; -1 when printing).
    static void DrawMark(KVSPText& text, KVGraphics& graphics, KVRevisionObject& set, const std::string& mark,
                         const MarkPlace& place, int pointSize, int page);
};
