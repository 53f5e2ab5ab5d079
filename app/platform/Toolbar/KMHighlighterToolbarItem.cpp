/*
 * Builds a highlight button and a colour pop-up, joins them in a two-part splitter and keeps the
 * button's swatch in step with the current highlight colour. The constructor makes the widgets,
 * Setup moves them into the splitter and starts the observer, and Shutdown ends the observation. A
 * click or a chosen colour is turned into a KMCommandSender and passed to the installed handler.
 * The toolbar item takes the splitter over through TakeSplitView and, on validation, enables the
 * button by the active panel's type.
 */
#include "app/platform/Toolbar/KMHighlighterToolbarItem.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVariant>

#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Notify/KVObserver.h"
#include "app/SplitView/KVSplitView.h"
#include "app/SplitView/KVView.h"
#include "app/Views/KVColorMenuMgr.h"
#include "app/platform/Commands/KMCommandSender.h"
#include "app/platform/SplitView/KMSPSplitView.h"
#include "platform/Graphics/KMColor.h"
#include "platform/Graphics/KMColorPill.h"
#include "script/Document/KVSplitViewState.h"

namespace {

// Registration lasts exactly as long as the object, so creating and resetting mObserver is all
// that subscribing and unsubscribing take. It holds a plain reference to the item and must not
// outlive it.
class SwatchObserver : public KVObserver {
public:
    explicit SwatchObserver(KMHighlighterToolbarItem& item) : mItem(item) {
        KVNotificationCenter::GetInstance().AddObserver(this,
                                                        KMHighlighterToolbarItem::kHighlighterColorChanged);
    }
    ~SwatchObserver() override {
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->RemoveObserver(this);
    }
    void Notify(const KVNotification&) override { mItem.UpdateHighlightButtonColor(); }

private:
    KMHighlighterToolbarItem& mItem;
};

}  // namespace

KMHighlighterToolbarItemSplitView::KMHighlighterToolbarItemSplitView(QWidget* parent) : QSplitter(parent) {
    setHandleWidth(0);
    setChildrenCollapsible(false);
}

KMHighlighterToolbarItem::KMHighlighterToolbarItem(QObject* parent) : QObject(parent) {
    mSplitView = new KMHighlighterToolbarItemSplitView;
    // Placeholders until Setup puts the button and the pop-up in the two parts.
    mSplitView->addWidget(new QWidget);
    mSplitView->addWidget(new QWidget);
    mHighlightAction = new QToolButton;
    // Without a focus policy a click leaves the keyboard focus in the text, which the command is
    // meant for.
    mHighlightAction->setFocusPolicy(Qt::NoFocus);
    mHighlightAction->setToolTip(QStringLiteral("Highlight"));
    connect(mHighlightAction, &QToolButton::clicked, this, [this] { Run(kHighlightCommand); });
    mColorOptions = new QToolButton;
    mColorOptions->setFocusPolicy(Qt::NoFocus);
    mColorOptions->setPopupMode(QToolButton::InstantPopup);
    mHighlighterMenu = new QMenu(mColorOptions);
    // One item per colour of the list, each with the highlighter colour's tag and carrying its
    // colour: choosing one highlights with it and makes it the current highlight colour.
    for (const KVColorMenuMgr::NamedColor& color : KVColorMenuMgr::GetNamedColors()) {
        QAction* item = mHighlighterMenu->addAction(KMColorPill::MakeIcon(color.color),
                                                    QString::fromStdString(color.name));
        item->setData(kHighlighterColorCommand);
        item->setProperty(KMCommandSender::kColorCommandProperty, color.commandID);
    }
    // The handler is looked up at the moment of the choice, so it may be installed after
    // construction; until then a choice does nothing. Setup gives the same menu to the overflow
    // item, so colours chosen there arrive here too.
    connect(mHighlighterMenu, &QMenu::triggered, this, [this](QAction* colour) {
        if (mHandler) mHandler(KMCommandSender::FromAction(*colour, KMCommandSender::Kind::kMenuItem));
    });
    mColorOptions->setMenu(mHighlighterMenu);
    mOverflowItem = new QAction(QStringLiteral("Highlight"), this);
}

KMHighlighterToolbarItem::~KMHighlighterToolbarItem() {
    // The observer goes first, so that no notification reaches the object while its widgets are
    // being deleted.
    Shutdown();
    // Before Setup the button and the pop-up stand in no split view yet.
    for (QWidget* part : {static_cast<QWidget*>(mHighlightAction), static_cast<QWidget*>(mColorOptions)})
        if (part && !part->parentWidget()) delete part;
    // After TakeSplitView the view belongs to the toolbar item, and deleting it here would delete
    // it twice.
    if (mOwnsSplitView) delete mSplitView;
}

void KMHighlighterToolbarItem::Setup() {
    mOverflowItem->setMenu(mHighlighterMenu);
    // replaceWidget makes the splitter the parent of the new widget and hands the placeholder back
    // without a parent, so the placeholder has to be deleted here.
    delete mSplitView->replaceWidget(0, mHighlightAction);
    delete mSplitView->replaceWidget(1, mColorOptions);
    // Notifications report later changes only; this draws the first swatch.
    UpdateHighlightButtonColor();
    // The divider stays where it is: the handle neither shows nor moves.
    for (int index = 0; index < mSplitView->count(); ++index)
        if (QSplitterHandle* handle = mSplitView->handle(index)) handle->setEnabled(false);
    // The check keeps a repeated Setup from registering a second observer. After Shutdown the
    // pointer is null, so Setup starts a new one.
    if (!mObserver) mObserver = std::make_unique<SwatchObserver>(*this);
}

void KMHighlighterToolbarItem::Shutdown() {
    mObserver.reset();
}

QImage KMHighlighterToolbarItem::DrawSwatch() {
    QImage image(kSwatchWidth, kSwatchHeight, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill the margin round the swatch would show
    // garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRect swatch(10, 10, 23, 12);
    painter.fillRect(swatch, KMColor::ToQColor(KVColorMenuMgr::GetDefaultColor()));
    painter.setPen(QPen(QColor(Qt::black), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size.
    // Reduced to 22 x 11, the outline covers x 10 to 32 and y 10 to 21, just the border pixels of
    // the 23 x 12 fill.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    return image;
}

void KMHighlighterToolbarItem::UpdateHighlightButtonColor() {
    ++mSwatchDraws;
    // Once in the splitter the button can be deleted with it before this object goes; the QPointer
    // is then null.
    if (!mHighlightAction) return;
    mHighlightAction->setIcon(QIcon(QPixmap::fromImage(DrawSwatch())));
    mHighlightAction->setIconSize(QSize(kSwatchWidth, kSwatchHeight));
}

// Gives up ownership but keeps the pointer, because Setup still fills the view through it. The
// taker must therefore keep the view alive until Setup has run.
KMHighlighterToolbarItemSplitView* KMHighlighterToolbarItem::TakeSplitView() {
    mOwnsSplitView = false;
    return mSplitView;
}

void KMHighlighterToolbarItem::Run(std::int32_t commandID) const {
    if (mHandler) mHandler(KMCommandSender::ForCommand(commandID, KMCommandSender::Kind::kToolbarItem));
}

KMHighLighterToolbarItemSub::KMHighLighterToolbarItemSub(KMHighlighterToolbarItem& highlighter,
                                                         QObject* parent)
    : KMToolbarItem(QStringLiteral("Highlight"), parent), mHighlighter(highlighter) {
    setDefaultWidget(highlighter.TakeSplitView());
}

QSplitter* KMHighLighterToolbarItemSub::GetSplitView() const {
    return qobject_cast<QSplitter*>(GetView());
}

// Outside a visible window or without a window controller it returns early and the button keeps
// its last state. Past that point, a missing split view or active panel disables the button.
void KMHighLighterToolbarItemSub::Validate() {
    if (!IsInVisibleWindow() || !GetWindowController()) return;
    const KVSplitView* split = mSplitView ? mSplitView->GetMacSplitView() : nullptr;
    const KVView* active = split ? split->GetActiveView() : nullptr;
    if (QToolButton* button = mHighlighter.GetHighlightAction())
        button->setEnabled(active && active->GetType() == KVSplitViewState::kScriptPanel);
}
