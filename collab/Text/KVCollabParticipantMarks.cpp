/*
 * Places, paints and tracks the bars that show where other writers stand. Draw works the boxes out
 * afresh from the positions, while Follow compares new boxes with those it last stored and
 * invalidates the differences. MarkBox serves both, so what is painted and what is invalidated
 * agree.
 */
#include "collab/Text/KVCollabParticipantMarks.h"

#include <algorithm>
#include <utility>

#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "FolioText/Text/KVFolioText.h"
#include "engine/draw/TECaret.h"

// Uses the first rectangle of the caret area. A caret at left 100, from top 20 to bottom 36, gives
// x 99, y 20, width 2 and height 16. An empty box tells callers to skip the mark.
KVCollabParticipantMarks::Rect KVCollabParticipantMarks::MarkBox(KVFolioText& text, int position) {
    const std::vector<TextEngine::Rect> area = TextEngine::GetCaretAreaAt(text.GetEngineRef(), position);
    if (area.empty()) return {};
    const TextEngine::Rect& caret = area.front();
    const int height = static_cast<int>(caret.bottom - caret.top);
    if (height <= 0) return {};
    return {static_cast<int>(caret.left) - kWidth / 2, static_cast<int>(caret.top), kWidth, height};
}

void KVCollabParticipantMarks::Draw(KVFolioText& text, const std::vector<Mark>& marks, KVGraphics& graphics,
                                    const Rect& area) {
    if (marks.empty()) return;
    // Saved and restored around the loop so that the antialiasing change does not reach later
    // drawing.
    graphics.SaveState();
    graphics.SetAntialiasing(false);
    for (const Mark& mark : marks) {
        const Rect box = MarkBox(text, mark.position);
        if (box.IsEmpty() || !box.Intersects(area)) continue;
        graphics.FillRect(box, mark.color);
    }
    graphics.RestoreState();
}

void KVCollabParticipantMarks::Repaint(KVFolioText& text, const Rect& box) {
    if (box.IsEmpty()) return;
    const KVPaintSurface* surface = std::as_const(text).GetPaintSurface();
    if (!surface || !surface->IsValid()) return;
    // A pixel more all round: the view's scale rounds the box's edges.
    const Rect view = text.ScaleRectToView(box);
    surface->InvalidateRect(Rect(view.x - 1, view.y - 1, view.width + 2, view.height + 2));
}

// Without scrolling, a mark that moves from x 10 to x 30 invalidates both boxes, and one that
// stays put invalidates none. A change of colour alone counts as a difference, since Shown
// compares both.
void KVCollabParticipantMarks::Follow(KVFolioText& text, const std::vector<Mark>& marks) {
    std::vector<Shown> now;
    for (const Mark& mark : marks) {
        const Rect box = MarkBox(text, mark.position);
        if (!box.IsEmpty()) now.push_back({box, mark.color});
    }
    const KVGenericPoint<int> scroll = text.GetScrollPosition();
    const bool scrolled = scroll != mScroll;
    for (const Shown& old : mShown) {
        // A box left as it was, in its colour, needs no paint; one the view scrolled away since is
        // repainted wherever it may show now.
        if (!scrolled && std::find(now.begin(), now.end(), old) != now.end()) continue;
        // After a scroll the old pixels may have moved with the view, so the shifted place is
        // invalidated as well: a box at y 200, with the scroll going from 0 to 50, is also
        // repainted at y 150.
        Repaint(text, old.box);
        if (scrolled)
            Repaint(text, Rect(old.box.x + mScroll.x - scroll.x, old.box.y + mScroll.y - scroll.y,
                               old.box.width, old.box.height));
    }
    for (const Shown& shown : now)
        if (scrolled || std::find(mShown.begin(), mShown.end(), shown) == mShown.end())
            Repaint(text, shown.box);
    // Replaced only now, because both loops compare with the previous boxes. The scroll position
    // is stored with them, as it is the one they were measured at.
    mShown = std::move(now);
    mScroll = scroll;
}
