/*
 * Runs the drawing of one text on its pane. DrawIfDue checks whether a draw is wanted and hands
 * over to Draw, which calls back into the text with a new graphics object; DrawInto and
 * DrawShownSelection take a graphics object from the caller and go to the engine themselves. Every
 * route holds a pane bracket while it draws, and the suspension count silences DrawIfDue and
 * NotifyPane.
 */
#include "FolioText/Display/KVFolioTextDrawing.h"

#include <memory>

#include "Common/Graphics/KVGraphics.h"
#include "FolioText/Display/KVDrawPrepMgr.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Utils/KVEnginePortScope.h"
#include "FolioText/Utils/KVFolioUtils.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/draw/TEDraw.h"
#include "engine/draw/TEDrawRecords.h"
#include "engine/select/TESelection.h"
#include "engine/shape/TEShape.h"

using namespace TextEngine;

KVFolioTextDrawing::KVFolioTextDrawing(KVFolioText& text) : mText(text) {}

void KVFolioTextDrawing::Resume() {
    // An unmatched resume leaves the count at 0, so the next Suspend still takes effect.
    if (mSuspension > 0) --mSuspension;
}

KVScopedDrawPrep::Arming KVFolioTextDrawing::ChangeArming() const {
    return IsSuspended() ? KVScopedDrawPrep::Arming::kDisarmed : KVScopedDrawPrep::Arming::kArmed;
}

void KVFolioTextDrawing::DrawIfDue() {
    if (IsExternalDrawing(mText.GetEngineRef()) && !IsSuspended() && mPane) Draw();
}

void KVFolioTextDrawing::Draw() {
    const KVScopedDrawPrep drawing(mPane);
    // The graphics factory's graphics; the display layer points it at the pane's context.
    KVGraphics graphics;
    mText.DrawWithGraphics(graphics);
}

void KVFolioTextDrawing::DrawInto(KVGraphics& graphics, const KVGenericRect<int>* rect) {
    const MemoryRef document = mText.GetEngineRef();
    if (!IsExternalDrawing(document)) return;
    const TextEngine::Rect engineRect = rect ? KVFolioUtils::RectToEngineRect(*rect) : TextEngine::Rect{};
    // Only a shape made here is disposed of below; the one from GetVisibleArea is left alone.
    const Shape area = rect ? NewShape(GetMemoryGlobals(document), &engineRect) : nullptr;
    {
        // The inner block closes the port scope first and the bracket second, both before the
        // shape is disposed of.
        const KVScopedDrawPrep drawing(mPane);
        const std::unique_ptr<KVFolioUtils::EnginePortScope> port =
            KVFolioUtils::SetPortFromGraphics(document, graphics);
        RedrawPages(document, area ? area : GetVisibleArea(document));
    }
    if (area) DisposeShape(area);
    mText.OnEditingFinished();
}

void KVFolioTextDrawing::DrawShownSelection(KVGraphics& graphics, const KVGenericRect<int>& rect) {
    const MemoryRef document = mText.GetEngineRef();
    if (!IsExternalDrawing(document)) return;
    const TextEngine::Rect engineRect = KVFolioUtils::RectToEngineRect(rect);
    const Shape area = NewShape(GetMemoryGlobals(document), &engineRect);
    {
        const KVScopedDrawPrep drawing(mPane);
        const std::unique_ptr<KVFolioUtils::EnginePortScope> port =
            KVFolioUtils::SetPortFromGraphics(document, graphics);
        // Qualified, because the plain name would find this method instead of the engine's
        // function.
        TextEngine::DrawShownSelection(document, area);
    }
    DisposeShape(area);
}

void KVFolioTextDrawing::NotifyPane(int start, int end) const {
    if (mPane && !IsSuspended()) mPane->NotifyChange(start, end);
}
