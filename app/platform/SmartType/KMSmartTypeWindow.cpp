#include "app/platform/SmartType/KMSmartTypeWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "app/platform/Views/KMFolioTextView.h"

// The list's window: a title strip, then the rows.
class KMSmartTypeListWidget : public QWidget {
public:
    static constexpr int kTitleHeight = 16;

    explicit KMSmartTypeListWidget(KMSmartTypeWindow& owner)
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
          mOwner(owner) {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_X11DoNotAcceptFocus);
        setFocusPolicy(Qt::NoFocus);
        setObjectName("SmartTypeList");
        setWindowTitle(QStringLiteral("SmartType"));
        QFont font = QGuiApplication::font();
        font.setPointSize(13);
        setFont(font);
    }

    int RowHeight() const { return QFontMetrics(font()).height() + 2; }
    // The first row shown: the selected one kept in view.
    void KeepSelectionShown() {
        const int visibleRows = std::max(1, (height() - kTitleHeight) / RowHeight());
        const int selected = mOwner.GetSelectedRow();
        if (selected < 0) {
            mFirstRow = 0;
        } else if (selected < mFirstRow) {
            mFirstRow = selected;
        } else if (selected >= mFirstRow + visibleRows) {
            mFirstRow = selected - visibleRows + 1;
        }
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
        painter.setFont(font());
        const std::vector<std::string> rows = mOwner.GetRowTexts();
        const int rowHeight = RowHeight();
        for (int row = mFirstRow, y = kTitleHeight; row < static_cast<int>(rows.size()) && y < height();
             ++row, y += rowHeight) {
            const QRect box(0, y, width(), rowHeight);
            const bool selected = row == mOwner.GetSelectedRow();
            if (selected) painter.fillRect(box, colours.color(QPalette::Highlight));
            painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(box.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
                             QString::fromStdString(rows[static_cast<std::size_t>(row)]));
        }
        painter.setPen(colours.color(QPalette::Mid));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        const int y = static_cast<int>(event->position().y());
        if (y < kTitleHeight) return;
        mOwner.ClickRow(mFirstRow + (y - kTitleHeight) / RowHeight());
        // The view that keeps the keys repaints the rest the choice took away.
        if (auto* view = dynamic_cast<KMFolioTextView*>(QApplication::focusWidget()))
            view->FollowSmartTypeRest();
    }

private:
    KMSmartTypeWindow& mOwner;
    int mFirstRow = 0;
};

KMSmartTypeWindow::KMSmartTypeWindow() : mWidget(std::make_unique<KMSmartTypeListWidget>(*this)) {}

KMSmartTypeWindow::~KMSmartTypeWindow() = default;

QWidget& KMSmartTypeWindow::GetWidget() {
    return *mWidget;
}

int KMSmartTypeWindow::MeasureRowText(const std::string& text) const {
    return QFontMetrics(mWidget->font()).horizontalAdvance(QString::fromStdString(text));
}

int KMSmartTypeWindow::GetMinimumWidth() const {
    return 66;
}

KVGenericRect<int> KMSmartTypeWindow::GetScreenArea(const Placement& placement) const {
    QScreen* screen = QGuiApplication::screenAt(QPoint(placement.below.x, placement.below.y));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return placement.screen;
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

void KMSmartTypeWindow::ShowFrame(const KVGenericRect<int>& frame) {
    mWidget->setGeometry(frame.x, frame.y, frame.width, frame.height);
    mWidget->KeepSelectionShown();
    if (!mWidget->isVisible()) mWidget->show();
    mWidget->update();
}

void KMSmartTypeWindow::HideFrame() {
    mWidget->hide();
}

void KMSmartTypeWindow::RowsChanged() {
    mWidget->KeepSelectionShown();
    if (mWidget->isVisible()) mWidget->update();
}

void KMSmartTypeWindow::SelectionChanged() {
    mWidget->KeepSelectionShown();
    if (mWidget->isVisible()) mWidget->update();
}
