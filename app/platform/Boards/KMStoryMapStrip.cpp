#include "app/platform/Boards/KMStoryMapStrip.h"

#include <QResizeEvent>
#include <QScrollBar>

#include <stdexcept>

#include "app/Shell/KVAppPrefs.h"
#include "app/platform/Boards/KMBoardView.h"
#include "boards/Canvas/KVDisplayBoard.h"
#include "script/Script/KVScript.h"

KMStoryMapStrip::KMStoryMapStrip(QWidget* parent) : QScrollArea(parent), mBoardView(new KMBoardView) {
    setObjectName(QStringLiteral("KMStoryMapStrip"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    mBoardView->SetAllowsFirstResponder(false);
    setWidget(mBoardView);
    setFixedHeight(kBoardHeight + horizontalScrollBar()->sizeHint().height());
    connect(mBoardView, &KMBoardView::DisplayAreaChanged, this, &KMStoryMapStrip::UpdateVisibility);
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
    mBoardView->SetBoard(board);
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

void KMStoryMapStrip::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    mBoardView->ApplyDisplayArea();
    // The map is at least as wide as the strip, so its background reaches across.
    if (mBoardView->width() < viewport()->width())
        mBoardView->resize(viewport()->width(), std::max(mBoardView->height(), kBoardHeight));
}
