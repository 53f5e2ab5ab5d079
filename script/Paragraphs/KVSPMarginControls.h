#pragma once
// KVSPMarginControls: a screenplay text's part in its paragraphs' margin controls.

#include "Common/Graphics/KVGeometry.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPTextEdits.h"

class KVGraphics;
class KVSPParagraphDataMgr;
class KVSPText;

// The margin controls (note marker, alternates buttons) that each screenplay paragraph run draws
// and answers (KVSPParagraphRun): drawn with the page they start on, drawn again in view, and
// given the clicks on them. A Dialogue paragraph holding the caret shows the add button also when
// it has no run of its own: a stand-in run kept here draws and answers for it, so that drawing
// adds nothing to the text; the paragraph gets a run when an alternate is stored. Nothing is
// drawn or clicked while the text's margin drawing is off. The stand-in follows the text's edits
// as the paragraphs' own runs do, so that a page drawn before it is moved again draws it where
// its paragraph now is.
class KVSPMarginControls : public KVSPTextEditSubscriber {
public:
    // The text (not owned) outlives this.
    explicit KVSPMarginControls(KVSPText& text) : mText(text) {}
    KVSPMarginControls(const KVSPMarginControls&) = delete;
    KVSPMarginControls& operator=(const KVSPMarginControls&) = delete;

    // On screen, the controls of the paragraphs that start on the page; a printed or exported
    // page has none.
    void DrawPage(KVGraphics& graphics, int page);
    // The controls of the paragraphs in view drawn again; the stand-in follows the caret here.
    // Nothing without a paint surface or a graphics platform.
    void RedrawInView();
    // A click at the point (document coordinates) on a drawn control: the first paragraph whose
    // control takes it; false when none does.
    bool HandleClick(const KVGenericPoint<int>& point, int clickCount);
    // The stand-in while it stands at a paragraph; null when it is put away.
    KVSPParagraphRun* GetStandIn() { return mStandInPlaced ? &mStandIn : nullptr; }
    // Keeps the stand-in on its paragraph, which the edit may have moved, lengthened or shortened.
    void TextEdited(const KVSPTextEdit& edit) override;

private:
    // Whether a run on the pages round the view may have controls to draw at the caret: none
    // means none in view either, found without the view's hit tests.
    bool AnyNearViewMayDraw(KVSPParagraphDataMgr& runs, int caret);
    // The start of the Dialogue paragraph holding the caret when that paragraph has no run of its
    // own and alternates are shown; -1 otherwise.
    int RunlessDialogueAtCaret();
    // Moves the stand-in to the caret's runless Dialogue paragraph, or puts it away, drawing
    // nothing: where its controls were and will be is marked for the next paint.
    void FollowCaret();
    // Moves the stand-in to the caret's runless Dialogue paragraph, or puts it away; leaving a
    // paragraph it first erases there what it drew.
    void MoveStandIn(KVGraphics& graphics);

    KVSPText& mText;
    KVSPParagraphRun mStandIn;
    bool mStandInPlaced = false;
};
