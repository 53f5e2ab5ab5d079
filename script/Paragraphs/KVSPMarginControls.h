#pragma once
// KVSPMarginControls: a screenplay text's part in its paragraphs' margin controls.

#include "Common/Graphics/KVGeometry.h"

class KVGraphics;
class KVSPText;

// The margin controls (note marker, alternates buttons) that each screenplay paragraph run draws
// and answers (KVSPParagraphRun): drawn with the page they start on, drawn again in view, and
// given the clicks on them. Keeps nothing of its own; made on the text for each call.
class KVSPMarginControls {
public:
    // The text (not owned) outlives the call.
    explicit KVSPMarginControls(KVSPText& text) : mText(text) {}

    // On screen, the controls of the paragraphs that start on the page; a printed or exported
    // page has none.
    void DrawPage(KVGraphics& graphics, int page);
    // The controls of the paragraphs in view drawn again; nothing without a paint surface or a
    // graphics platform.
    void RedrawInView();
    // A click at the point (document coordinates) on a drawn control: the first paragraph whose
    // control takes it; false when none does.
    bool HandleClick(const KVGenericPoint<int>& point, int clickCount);

private:
    KVSPText& mText;
};
