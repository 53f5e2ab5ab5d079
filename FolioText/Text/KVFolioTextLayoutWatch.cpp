/*
 * Passes a text's layout changes on to its registered listeners and uses the bands they show to
 * decide how much is laid out at once. LayOutShownPages lays out through the lowest shown band and
 * starts the idle layout, which GetIdleLayout makes on first use. Listeners are kept as plain
 * pointers and not owned, so each must be removed before it is destroyed.
 */
#include "FolioText/Text/KVFolioTextLayoutWatch.h"

#include <algorithm>
#include <cstdint>

#include "FolioText/Display/KVTextLayoutListener.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Text/KVIdleLayout.h"
#include "engine/layout/TELineLayout.h"

KVFolioTextLayoutWatch::KVFolioTextLayoutWatch(KVFolioText& text) : mText(text) {}

KVFolioTextLayoutWatch::~KVFolioTextLayoutWatch() = default;

void KVFolioTextLayoutWatch::AddListener(KVTextLayoutListener& listener) {
    // Adding a listener twice keeps one entry, so it is told of each change once.
    if (std::find(mListeners.begin(), mListeners.end(), &listener) == mListeners.end())
        mListeners.push_back(&listener);
}

void KVFolioTextLayoutWatch::RemoveListener(KVTextLayoutListener& listener) {
    std::erase(mListeners, &listener);
}

void KVFolioTextLayoutWatch::TellLinesChanged(std::int64_t top, std::int64_t bottom, std::int64_t left,
                                              std::int64_t right) {
    const bool wholeWidth =
        left == KVTextLayoutListener::kFromLeft && right == KVTextLayoutListener::kToRight;
    // The loop walks the list itself, so a listener must not be added or removed from inside the
    // call.
    for (KVTextLayoutListener* listener : mListeners) {
        if (wholeWidth)
            listener->LinesChanged(top, bottom);
        else
            listener->LinesChangedWithin(top, bottom, left, right);
    }
}

bool KVFolioTextLayoutWatch::TellRangeChanged(std::int64_t start, std::int64_t end) {
    for (KVTextLayoutListener* listener : mListeners) listener->RangeChanged(start, end);
    return !mListeners.empty();
}

std::vector<KVFolioTextLayoutWatch::Band> KVFolioTextLayoutWatch::GetShownBands() const {
    std::vector<Band> bands;
    for (const KVTextLayoutListener* listener : mListeners) {
        Band band;
        if (listener->GetShownBand(band.top, band.bottom)) bands.push_back(band);
    }
    return bands;
}

void KVFolioTextLayoutWatch::LayOutShownPages() {
    std::int64_t lowest = INT64_MIN;
    // Bands ending at 300 and 900 with a view height of 700 lead to layout through 1600. With no
    // shown band, lowest keeps its starting value and neither layout is begun.
    for (const Band& band : GetShownBands()) lowest = std::max(lowest, band.bottom);
    if (lowest == INT64_MIN) return;
    // One page more: the page area is one page's text area.
    TextEngine::LayOutThrough(mText.GetEngineRef(), lowest + mText.GetViewRect().height);
    GetIdleLayout().Start();
}

bool KVFolioTextLayoutWatch::IsLayoutPending() const {
    // Asking does not create the idle layout; one not yet made is simply not pending.
    return mIdleLayout && mIdleLayout->IsRunning();
}

bool KVFolioTextLayoutWatch::LeaveLayoutToIdle() {
    KVIdleLayout& idle = GetIdleLayout();
    idle.Start();
    // A slice not yet run finds nothing left when a query laid the blocks out meanwhile.
    return idle.IsRunning() && TextEngine::HasMarkedBlocks(mText.GetEngineRef());
}

KVIdleLayout& KVFolioTextLayoutWatch::GetIdleLayout() {
    if (!mIdleLayout) mIdleLayout = std::make_unique<KVIdleLayout>(mText);
    return *mIdleLayout;
}
