/*
 * Draws a pop-up list in a frameless widget and turns clicks and grip drags into calls on the
 * window object that owns it. The widget keeps only its scroll position and drag state, and asks
 * the owner for the rows, title, selection, badge and zoom whenever it measures or paints. In the
 * other direction, the owner's show, hide, row and selection hooks become geometry, scrolling and
 * repaints of the widget. Painting, scrolling and clicks share RowHeights, so they agree on where
 * a row lies.
 */
#include "app/platform/SmartType/KMSmartTypeWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "app/platform/Views/KMFolioTextView.h"
#include "platform/Graphics/KMImageFactory.h"

// The list's window: a title strip, then the rows; a numbered list (a badge set) has a column of
// numbered badges before the rows, wraps long rows and rules them apart. The bottom right corner
// is a grip that resizes the window.
class KMSmartTypeListWidget : public QWidget {
public:
    static constexpr int kTitleHeight = 16;
    static constexpr int kGripSize = 12;
    static constexpr int kBadgeColumn = 30;
    static constexpr int kBadgeSide = 26;

    // The window flags and attributes together keep the keyboard focus where it was when the list
    // appears or is clicked. The constructor only stores the owner, which is itself still being
    // constructed.
    explicit KMSmartTypeListWidget(KMSmartTypeWindow& owner)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          mOwner(owner) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11DoNotAcceptFocus);
        setFocusPolicy(Qt::NoFocus);
        // Without tracking, moves arrive only while a button is down, and the cursor could not
        // change over the grip.
        setMouseTracking(true);
        setObjectName("SmartTypeList");
        setWindowTitle(QStringLiteral("SmartType"));
        QFont font = QGuiApplication::font();
        font.setPointSize(13);
        setFont(font);
    }

    bool HasBadges() const { return mOwner.GetBadgeImage() != KVSmartTypeWindow::kNoBadge; }
    // The rows' font: 13 points, scaled by the text's zoom in a numbered list.
    QFont RowFont() const {
        QFont rows = font();
        // The zoom is in thousandths: at 1500, 13 points become 19.5.
        if (HasBadges()) rows.setPointSizeF(rows.pointSizeF() * mOwner.GetTextZoom() / 1000.0);
        return rows;
    }
    // The part of a row left for its text. In a row 200 wide, a numbered list starts the text at
    // 34 and leaves it 162; a plain one starts at 8 and leaves 188.
    QRect TextBox(const QRect& row) const {
        return row.adjusted(HasBadges() ? kBadgeColumn + 4 : 8, HasBadges() ? 2 : 0, -4,
                            HasBadges() ? -2 : 0);
    }
    // Each row's height: one line of the font, or the wrapped row (at least a badge) when numbered.
    std::vector<int> RowHeights() const {
        const std::vector<std::string> rows = mOwner.GetRowTexts();
        const QFontMetrics metrics(RowFont());
        std::vector<int> heights;
        heights.reserve(rows.size());
        const int plain = metrics.height() + 2;
        // Only the width matters here, so the plain height serves for the box; the lower bound of
        // 1 keeps the wrapping width positive in a very narrow window.
        const int textWidth = std::max(1, TextBox(QRect(0, 0, width(), plain)).width());
        for (const std::string& row : rows) {
            if (!HasBadges()) {
                heights.push_back(plain);
                continue;
            }
            // The height of 1 << 20 is in effect unlimited, so the result is the full height of
            // the wrapped text.
            const QRect wrapped = metrics.boundingRect(QRect(0, 0, textWidth, 1 << 20), Qt::TextWordWrap,
                                                       QString::fromStdString(row));
            // A numbered row is at least 30 high, the badge with 2 above and below; text 40 high
            // gives 44, matching the 2 that TextBox takes off at top and bottom.
            heights.push_back(std::max(kBadgeSide + 4, wrapped.height() + 4));
        }
        return heights;
    }
    // A new showing starts from the first row.
    void ScrollToTop() { mFirstRow = 0; }
    // The first row shown: the selected one kept in view.
    void KeepSelectionShown() {
        // Scrolls no further than needed. With rows 30 high, room for 70, the first row 0 and row
        // 2 selected, the three rows need 90, so the first becomes 1 and the remaining 60 fit. A
        // selected row taller than the room ends up at the top, since the loop stops there.
        const std::vector<int> heights = RowHeights();
        const int selected = mOwner.GetSelectedRow();
        if (selected < 0 || heights.empty()) {
            mFirstRow = 0;
            return;
        }
        // The list may have become shorter since the last call, so the old first row is brought
        // back into range before it is used as an index.
        mFirstRow = std::clamp(mFirstRow, 0, static_cast<int>(heights.size()) - 1);
        if (selected < mFirstRow) {
            mFirstRow = selected;
            return;
        }
        const int room = height() - kTitleHeight;
        const auto rowsHeight = [&heights](int from, int to) {
            int sum = 0;
            for (int row = from; row <= to; ++row) sum += heights[static_cast<std::size_t>(row)];
            return sum;
        };
        while (mFirstRow < selected && rowsHeight(mFirstRow, selected) > room) ++mFirstRow;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QPalette& colours = palette();
        painter.fillRect(rect(), colours.color(QPalette::Base));
        const QRect title(0, 0, width(), kTitleHeight);
        painter.fillRect(title, colours.color(QPalette::Window));
        QFont small = font();
        small.setPointSize(9);
        painter.setFont(small);
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(title.adjusted(6, 0, -6, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromStdString(mOwner.GetTitle()));
        const std::vector<std::string> rows = mOwner.GetRowTexts();
        const std::vector<int> heights = RowHeights();
        // Starts at the first shown row and stops once a row would begin below the window; the
        // last one may be cut off by the bottom edge.
        for (int row = mFirstRow, y = kTitleHeight; row < static_cast<int>(rows.size()) && y < height();
             ++row) {
            const int rowHeight = heights[static_cast<std::size_t>(row)];
            const QRect box(0, y, width(), rowHeight);
            const bool selected = row == mOwner.GetSelectedRow();
            if (selected) painter.fillRect(box, colours.color(QPalette::Highlight));
            // Badges number the rows from 1 over the whole list, so scrolling does not renumber
            // them.
            if (HasBadges()) DrawBadge(painter, box, row + 1);
            painter.setFont(RowFont());
            painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(TextBox(box),
                             Qt::AlignVCenter | Qt::AlignLeft | (HasBadges() ? Qt::TextWordWrap : 0),
                             QString::fromStdString(rows[static_cast<std::size_t>(row)]));
            if (HasBadges()) {
                painter.setPen(colours.color(QPalette::Midlight));
                painter.drawLine(0, y + rowHeight - 1, width(), y + rowHeight - 1);
            }
            y += rowHeight;
        }
        painter.setPen(colours.color(QPalette::Mid));
        // Steps 3, 7 and 11 give the grip its three diagonal lines.
        for (int step = 3; step < kGripSize; step += 4)
            painter.drawLine(width() - step - 1, height() - 2, width() - 2, height() - step - 1);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        if (InGrip(event->position().toPoint())) {
            // The press point in screen coordinates and the size at that moment are kept, so a
            // move works from the whole distance dragged. Adding up single moves would drift once
            // a minimum size had held the window back.
            mResizeFrom = event->globalPosition().toPoint();
            mResizeSize = size();
            mResizing = true;
            return;
        }
        const int y = static_cast<int>(event->position().y());
        if (y < kTitleHeight) return;
        const std::vector<int> heights = RowHeights();
        // Walks down from the first shown row to the one whose bottom edge lies below the click.
        // With rows 30 high and row 2 shown first, y = 50 is past 46 but above 76, so row 3 is
        // chosen.
        int row = mFirstRow;
        for (int top = kTitleHeight; row < static_cast<int>(heights.size()); ++row) {
            top += heights[static_cast<std::size_t>(row)];
            if (y < top) break;
        }
        mOwner.ClickRow(row);
        // The view that keeps the keys repaints the rest the choice took away.
        if (auto* view = dynamic_cast<KMFolioTextView*>(QApplication::focusWidget()))
            view->FollowSmartTypeRest();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!mResizing) {
            setCursor(InGrip(event->position().toPoint()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
            return;
        }
        const QPoint moved = event->globalPosition().toPoint() - mResizeFrom;
        // The height stops at 36: the title's 16, the grip's 12 and 8 more.
        const QSize wanted(std::max(mOwner.MinimumWidth(), mResizeSize.width() + moved.x()),
                           std::max(kTitleHeight + kGripSize + 8, mResizeSize.height() + moved.y()));
        resize(wanted);
        // A lower window may no longer hold the selected row, so the scroll position is settled
        // before the owner hears of the new frame.
        KeepSelectionShown();
        mOwner.Resized({x(), y(), width(), height()});
    }
    void mouseReleaseEvent(QMouseEvent*) override { mResizing = false; }

private:
    bool InGrip(const QPoint& at) const {
        return at.x() >= width() - kGripSize && at.y() >= height() - kGripSize;
    }
    // The alternates' picture (a speech bubble) with the row's number over its middle, which is
    // first filled with the bubble's own colour; a plain disc without the picture.
    void DrawBadge(QPainter& painter, const QRect& row, int number) const {
        // The badge is 26 wide, with 2 free on either side in its column, and 26 * 6 / 7 = 22 high
        // in whole numbers.
        const QRect badge(row.x() + (kBadgeColumn - kBadgeSide) / 2,
                          row.y() + (row.height() - kBadgeSide) / 2, kBadgeSide, kBadgeSide * 6 / 7);
        const QImage* image =
            KMImageFactory::GetInstance().GetImage(static_cast<unsigned>(mOwner.GetBadgeImage()));
        // Save and restore keep the badge's pen, brush, font and smoothing from leaking into the
        // painting of the row.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QRectF body = badge;
        if (image && !image->isNull()) {
            painter.drawImage(badge, *image);
            // Sampled at the middle of the width, an eighth of the way down; the ellipse in this
            // colour covers what the picture has where the number goes.
            const QColor bubble = image->pixelColor(image->width() / 2, image->height() / 8);
            body = QRectF(badge.x() + badge.width() * 0.14, badge.y() + badge.height() * 0.1,
                          badge.width() * 0.72, badge.height() * 0.58);
            painter.setPen(Qt::NoPen);
            painter.setBrush(bubble);
            painter.drawEllipse(body);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x2F, 0x6B, 0xD0));
            painter.drawEllipse(badge);
        }
        QFont numberFont = font();
        // The number follows the height of its area: over the picture that is 22 * 0.58 = 12.76,
        // giving 13 pixels; on the plain disc it is 22, giving 23.
        numberFont.setPixelSize(std::max(8, static_cast<int>(body.height()) + 1));
        numberFont.setBold(true);
        painter.setFont(numberFont);
        painter.setPen(Qt::white);
        painter.drawText(body, Qt::AlignCenter, QString::number(number));
        painter.restore();
    }

    KMSmartTypeWindow& mOwner;
    int mFirstRow = 0;
    bool mResizing = false;
    QPoint mResizeFrom;
    QSize mResizeSize;
};

KMSmartTypeWindow::KMSmartTypeWindow() : mWidget(std::make_unique<KMSmartTypeListWidget>(*this)) {}

KMSmartTypeWindow::~KMSmartTypeWindow() {
    // The SmartType manager that owns the window lives as long as the process: at exit the
    // application object is gone, and a widget may no longer be destroyed then.
    if (!QApplication::instance()) static_cast<void>(mWidget.release());
}

QWidget& KMSmartTypeWindow::GetWidget() {
    return *mWidget;
}

int KMSmartTypeWindow::MeasureRowText(const std::string& text) const {
    return QFontMetrics(mWidget->font()).horizontalAdvance(QString::fromStdString(text));
}

int KMSmartTypeWindow::GetMinimumWidth() const {
    return 66;
}

// Gives the list widget, which is not a subclass, access to the protected GetMinimumWidth.
int KMSmartTypeWindow::MinimumWidth() const {
    return GetMinimumWidth();
}

void KMSmartTypeWindow::Resized(const KVGenericRect<int>& frame) {
    FrameResized(frame);
}

// Uses the screen that holds the placement's lower point, then the primary screen, and the
// placement's own screen area only when Qt knows none. The available geometry leaves out space
// reserved by panels where the platform reports it.
KVGenericRect<int> KMSmartTypeWindow::GetScreenArea(const Placement& placement) const {
    QScreen* screen = QGuiApplication::screenAt(QPoint(placement.below.x, placement.below.y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return placement.screen;
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

// The geometry comes first because KeepSelectionShown measures with the new width and height. Only
// a hidden list goes back to its first row; one already showing keeps its scroll position as far
// as the selection allows.
void KMSmartTypeWindow::ShowFrame(const KVGenericRect<int>& frame) {
    mWidget->setGeometry(frame.x, frame.y, frame.width, frame.height);
    if (!mWidget->isVisible()) mWidget->ScrollToTop();
    mWidget->KeepSelectionShown();
    if (!mWidget->isVisible()) mWidget->show();
    mWidget->update();
}

void KMSmartTypeWindow::HideFrame() {
    mWidget->hide();
}

// The scroll position is corrected even while the list is hidden; only the repaint depends on its
// being visible.
void KMSmartTypeWindow::RowsChanged() {
    mWidget->KeepSelectionShown();
    if (mWidget->isVisible()) mWidget->update();
}

void KMSmartTypeWindow::SelectionChanged() {
    mWidget->KeepSelectionShown();
    if (mWidget->isVisible()) mWidget->update();
}
