/*
 * Hosts a board view in an area that scrolls sideways and keeps it sized, centred and scrolled to
 * the marker. SetScript hands the script's board to the view, then centres and sizes it; a resize
 * repeats the centring and then scrolls. The view's two signals lead to UpdateVisibility and
 * KeepLocationInView.
 */
#include "app/platform/Boards/KMStoryMapStrip.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "Common/Prefs/KVPreferences.h"
#include "Common/Prefs/KVPreferencesFactory.h"
#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Boards/KMBoardView.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "boards/StoryMap/KVStoryMapDisplayBoard.h"
#include "script/Lists/KVItem.h"
#include "script/Script/KVScript.h"

KMStoryMapStrip::KMStoryMapStrip(QWidget* parent) : QScrollArea(parent), mBoardView(new KMBoardView) {
    setObjectName(QStringLiteral("KMStoryMapStrip"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    // The strip sizes the board view itself in SetScript and resizeEvent; a resizable widget would
    // be fitted to the viewport by the scroll area instead.
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    mBoardView->SetAllowsFirstResponder(false);
    // The scroll area takes ownership of the view here, so the destructor has nothing to delete.
    setWidget(mBoardView);
    setMinimumHeight(MinimumStripHeight());
    setMaximumHeight(kMaximumHeight);
    connect(mBoardView, &KMBoardView::DisplayAreaChanged, this, &KMStoryMapStrip::UpdateVisibility);
    connect(mBoardView, &KMBoardView::ScriptLocationMoved, this, &KMStoryMapStrip::KeepLocationInView);
    UpdateVisibility();
}

KMStoryMapStrip::~KMStoryMapStrip() = default;

void KMStoryMapStrip::SetScript(KVScript* script) {
    mScript = script;
    std::shared_ptr<KVDisplayBoard> board;
    if (script) {
        try {
            board = script->GetDisplayBoard(KVScript::kStoryMapBoardType, 0);
        } catch (const std::runtime_error&) {
            board.reset();  // a script without a story map leaves the strip empty
        }
    }
    // The strip scrolls the map: the ruler is drawn where its pages are, whatever part of the map
    // a paint covers (an unscrolled board draws it from the painted part's left edge).
    if (board) board->SetScrollable(0, true);
    mBoardView->SetBoard(board);
    // No viewport width equals -1, so CentrePages does not skip a new board just because the strip
    // kept its width.
    mCentredWidth = -1;
    CentrePages();
    UpdateVisibility();
    if (mBoardView->width() < viewport()->width() || mBoardView->height() < kBoardHeight)
        mBoardView->resize(std::max(mBoardView->width(), viewport()->width()), kBoardHeight);
}

void KMStoryMapStrip::UpdateVisibility() {
    // A story map with no area yet has nothing to show and takes no room from the panels.
    const std::shared_ptr<KVDisplayBoard> board = mBoardView->GetBoard();
    const bool hasArea = board && board->GetDisplayArea().width > 0 && board->GetDisplayArea().height > 0;
    setVisible(hasArea && KVAppPrefs::GetInstance().GetStoryMapShown());
}

int KMStoryMapStrip::MinimumStripHeight() const {
    return kBoardHeight + horizontalScrollBar()->sizeHint().height();
}

int KMStoryMapStrip::StoredHeight() const {
    std::int32_t height = 0;
    // Without a preferences instance the height stays 0, and the clamp below raises it to the
    // minimum.
    if (KVPreferencesFactory::TryGetInstance()) KVPreferences().GetInt(kHeightPreference, height);
    // std::clamp needs a lower limit no greater than the upper one: 55 plus the scroll bar's
    // height has to stay within 4 * 55 = 220.
    return std::clamp(static_cast<int>(height), MinimumStripHeight(), kMaximumHeight);
}

void KMStoryMapStrip::StoreHeight(int height) const {
    if (!KVPreferencesFactory::TryGetInstance()) return;
    KVPreferences().SetInt(kHeightPreference, std::clamp(height, MinimumStripHeight(), kMaximumHeight));
}

void KMStoryMapStrip::CentrePages() {
    auto* map = dynamic_cast<KVStoryMapDisplayBoard*>(mBoardView->GetBoard().get());
    const int width = viewport()->width();
    if (!map || !map->GetScript() || width <= 0 || width == mCentredWidth) return;
    // The width is noted only after the checks, so a call made without a map, a script or a width
    // does not block a later one.
    mCentredWidth = width;
    // Only a margin that changes lays the pages out again.
    const int margin = std::max(KVStoryMapDisplayBoard::kMinLeftMargin, (width - map->GetZoomedWidth()) / 2);
    // With a viewport of 1000 and pages 600 wide the margin is (1000 - 600) / 2 = 200; pages wider
    // than the viewport give a negative half, which the maximum lifts to kMinLeftMargin.
    if (margin != map->GetLeftMargin()) map->RefreshDisplayArea(width);
}

void KMStoryMapStrip::KeepLocationInView() {
    const auto* map = dynamic_cast<const KVStoryMapDisplayBoard*>(mBoardView->GetBoard().get());
    const std::shared_ptr<KVItem> marker = map ? map->GetItem(map->GetScriptLocationID()) : nullptr;
    // A hidden strip is left alone, since showEvent calls this again.
    if (!marker || marker->GetRect().IsEmpty() || !isVisible()) return;
    const KVGenericRect<int> rect = marker->GetRect();
    const int left = mBoardView->ToWidget({rect.x, 0}).x();
    const int right = mBoardView->ToWidget({rect.Right(), 0}).x();
    QScrollBar& bar = *horizontalScrollBar();
    const int width = viewport()->width();
    if (width <= 0 || (left >= bar.value() && right <= bar.value() + width)) return;
    // Puts the marker's middle at the viewport's middle: for left 900, right 910 and width 400 the
    // value is (1810 - 400) / 2 = 705, and 905 lies halfway between 705 and 1105. The scroll bar
    // limits the value to its own range near the ends.
    bar.setValue((left + right - width) / 2);
}

void KMStoryMapStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    CentrePages();
    // The display area is applied before the width is compared, so that the widening below has the
    // last word on the view's size.
    mBoardView->ApplyDisplayArea();
    // The map is at least as wide as the strip, so its background reaches across.
    if (mBoardView->width() < viewport()->width())
        mBoardView->resize(viewport()->width(), std::max(mBoardView->height(), kBoardHeight));
    KeepLocationInView();
}

void KMStoryMapStrip::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    KeepLocationInView();
}
