#pragma once
// KVSPPageBands: where the parts of a screenplay page lie and the redrawing of its bands.

#include <cstdint>
#include <optional>
#include <vector>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Graphics/KVGeometry.h"
#include "engine/layout/TEPageTable.h"
#include "script/Pages/KVSPPageAreas.h"
#include "script/Pages/KVSPPageMetrics.h"

class KVGraphics;
class KVSPText;

// The bands outside a screenplay page's running text (header, footer, the MORE/CONTINUED lines
// at the top and the band from the last line to the footer): the room they take, their
// rectangles and their redrawing; and the page's first offset and laid-out rectangle they are
// placed by. Keeps the height of one MORE/CONTINUED line for the font it was measured for. Made
// with the text and deleted with it; main thread only.
class KVSPPageBands {
public:
    // The bands of a page that Refresh redraws: the header, scene-top and dialogue-top bands;
    // those and the footer; the bottom markers of the first visible page only.
    using PageAreas = KVSPPageAreas::Set;

    // The text (not owned) outlives its bands.
    explicit KVSPPageBands(KVSPText& text) : mText(text) {}
    KVSPPageBands(const KVSPPageBands&) = delete;
    KVSPPageBands& operator=(const KVSPPageBands&) = delete;

    // Points of the view: the header and footer heights (0 when hidden), the MORE/CONTINUED
    // lines that the switches reserve, and the margins that make room for all of them.
    KVSPPageMetrics GetPageMetrics();
    // The same with the MORE/CONTINUED line height given (as measured in a drawing's graphics).
    KVSPPageMetrics GetPageMetrics(int moreContinuedLineHeight);
    // The height of one line of the MORE/CONTINUED font in the text's graphics; measured again
    // whenever the settings' font is not the one last measured. 0 while the text has no mark
    // settings (KVSPText::HasMarkSettings) and without a graphics platform.
    int GetMoreContinuedLineHeight();
    // The same measured in the given graphics; the two share what was measured last.
    int GetMoreContinuedLineHeight(const KVGraphics& graphics);

    // The six bands of the page in the surface's coordinates; none without a valid paint surface.
    std::optional<KVSPPageAreas> GetPageAreas(int page);
    // Marks the visible parts of the bands for display, inside a drawing bracket; nothing for an
    // empty text or when the page holding offset (a UTF-16 offset) lies after the last visible
    // page.
    void Refresh(PageAreas areas, int offset);

    // The first offset on the laid-out page; -1 when the page is not laid out.
    int GetPageStartOffset(int page);
    // The laid-out page in the coordinates of GetLastLineBottom (document units, scrolled as the
    // page is); none when the page area has no rectangle.
    std::optional<KVGenericRect<int>> GetLaidOutPageRect(int page);
    // The bottom of the line of the page's last character, scrolled as the page is; fallback when
    // the page holds no character.
    int GetLastLineBottom(int page, int fallback);

    // Marks the part of the rectangle (the surface's coordinates) that lies on the text's paint
    // surface for display; nothing without a surface. The caller holds the drawing bracket.
    void InvalidateVisible(const KVGenericRect<int>& rect);

private:
    // The page answers of one layout, kept while the engine's lines stand: a paint asks the same
    // few pages for their start and last line many times over.
    enum class Answer { kStart, kTextBottom };
    struct KeptAnswer {
        Answer answer;
        int page;
        std::int64_t value;
    };
    // The answer kept for the layout as it stands, else read (which may lay out and so move the
    // layout) and kept for the layout the reading leaves.
    template <class Read>
    std::int64_t KeptOrRead(Answer answer, int page, Read read);
    void RefreshBands(PageAreas areas);

    KVSPText& mText;
    TextEngine::LayoutKey mKeptFor;
    std::vector<KeptAnswer> mKept;
    // The font the MORE/CONTINUED line height was measured for, with that height.
    std::optional<KVFontSpec> mMoreContinuedFont;
    int mMoreContinuedLineHeight = -1;
};
