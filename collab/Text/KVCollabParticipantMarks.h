#pragma once
// KVCollabParticipantMarks: the other writers' carets in a shared script.

#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Graphics/KVGeometry.h"

class KVFolioText;
class KVGraphics;

// Each other participant of a session has a mark where its selection starts: an upright bar two
// units wide in its colour, as high as the caret there, drawn over the text. The marks are drawn
// with the text, wherever a paint reaches them; when they move (a participant's selection, or an
// edit that moves the text under them), only the boxes they left and the boxes they reach are
// repainted. Main thread.
class KVCollabParticipantMarks {
public:
    using Rect = KVGenericRect<int>;
    struct Mark {
        KVColor color;
        int position = 0;
    };
    // The width of a mark in the text's units.
    static constexpr int kWidth = 2;

    // The box of a mark at the position, in the text's units where the view draws (the caret's
    // place there, centred on it); empty where the position does not show.
    static Rect MarkBox(KVFolioText& text, int position);
    // Repaints the box of a mark at the position (where the text's own caret stands, say).
    static void RepaintAt(KVFolioText& text, int position) { Repaint(text, MarkBox(text, position)); }
    // Draws every mark meeting the area (the text's units).
    static void Draw(KVFolioText& text, const std::vector<Mark>& marks, KVGraphics& graphics,
                     const Rect& area);

    // The marks are now these: the view repaints where they were and where they are, when those
    // differ, and nothing else.
    void Follow(KVFolioText& text, const std::vector<Mark>& marks);
    // Every mark is gone: the view repaints where they were.
    void Forget(KVFolioText& text) { Follow(text, {}); }

    // The boxes of the marks as last followed (tests).
    struct Shown {
        Rect box;
        KVColor color;
        bool operator==(const Shown&) const = default;
    };
    const std::vector<Shown>& GetShown() const { return mShown; }

private:
    static void Repaint(KVFolioText& text, const Rect& box);
    std::vector<Shown> mShown;
    KVGenericPoint<int> mScroll;
};
