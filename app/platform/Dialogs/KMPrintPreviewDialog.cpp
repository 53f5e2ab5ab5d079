/*
 * Shows the document's pages as scaled sheets in a modal window and, if Print was chosen, prints
 * once that window is gone. The dialog, the view and the picture cache share one KVPrintPreview,
 * which holds the current page and the sheet mode. The slider, the page field and the keys each
 * change that state first, then bring the other controls into line and ask the view to repaint.
 * Painting asks the preview for the sheet areas and takes each page's picture from the cache,
 * which draws it on a miss.
 */
#include "app/platform/Dialogs/KMPrintPreviewDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "Common/Graphics/KVBrush.h"
#include "Common/Graphics/KVGraphics.h"
#include "Common/Graphics/KVPen.h"
#include "FolioText/Display/KVFolioDocument.h"
#include "dialogs/Preview/KVPrintPreview.h"
#include "platform/Graphics/KMGraphicsImp.h"

namespace {

constexpr KVColor kHoleDark{0x4040, 0x4040, 0x4040};
constexpr KVColor kHoleLight{0xC0C0, 0xC0C0, 0xC0C0};

// The holes over a page drawn in paper points.
void DrawPaperHoles(KVGraphics& graphics, int paperHeight) {
    // Each hole is a dark ellipse covered by a light one shifted by a unit in x and y, so a thin
    // dark rim stays visible on one side. A hole at (10, 20) gets its light ellipse at (11, 19).
    // The saved state is restored so the pens and brushes used here don't leak into later drawing.
    graphics.SaveState();
    for (const KVPrintPreview::Rect& hole : KVPrintPreview::GetHoleRects(paperHeight)) {
        graphics.DrawEllipse(hole, KVPen(kHoleDark), KVBrush(KVColor(0, 0, 0)));
        const KVPrintPreview::Rect lit{hole.x + 1, hole.y - 1, hole.width, hole.height};
        graphics.DrawEllipse(lit, KVPen(kHoleLight), KVBrush(kHoleLight));
    }
    graphics.RestoreState();
}

QRect ToQRect(const KVPrintPreview::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

}  // namespace

// ---- The pictures ----------------------------------------------------------------------------

QImage KMPreviewPictures::Draw(KVPrintPreview& preview, int page, int pixelWidth, int pixelHeight,
                               double ratio) {
    // A size or paper without area yields a null image, which the caller must test for; it also
    // keeps the divisions by the paper size below from dividing by zero.
    const KVPrintPreview::Rect paper = preview.GetPaperRect();
    if (pixelWidth <= 0 || pixelHeight <= 0 || paper.IsEmpty()) return {};
    QImage image(pixelWidth, pixelHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Drawing code works in paper units and the scale maps them to pixels: paper 600 wide on
        // an image 300 pixels wide gives a factor of 0.5. The two axes are scaled apart, so
        // rounding of the pixel size still fills the image to its edges.
        painter.scale(static_cast<double>(pixelWidth) / paper.width,
                      static_cast<double>(pixelHeight) / paper.height);
        KVGraphics graphics(new KMGraphicsImp(painter, paper));
        // A page without content still comes out as white paper with holes. The holes go on last,
        // over the page's own drawing.
        if (preview.HasContent(page)) preview.GetDocument().DrawPagePicture(graphics, page);
        DrawPaperHoles(graphics, paper.height);
    }
    // Set after the block has ended the painter. With the ratio set, Qt draws the image at its
    // pixel size divided by the ratio, so 600 pixels at ratio 2 cover 300 units.
    image.setDevicePixelRatio(ratio);
    return image;
}

// The list is ordered by use, with the latest at the front. The returned reference points into the
// list and stays good until that picture is dropped, so use it before asking for many others.
const QImage& KMPreviewPictures::Get(int page, int pixelWidth, int pixelHeight, double ratio) {
    const auto kept = std::find_if(mPictures.begin(), mPictures.end(), [&](const Picture& picture) {
        return picture.page == page && picture.width == pixelWidth && picture.height == pixelHeight;
    });
    if (kept != mPictures.end()) {
        // Splicing moves the node to the front without copying the image.
        mPictures.splice(mPictures.begin(), mPictures, kept);
        return mPictures.front().image;
    }
    ++mDrawn;
    // The new picture goes in before the oldest is dropped, so the list briefly holds nine and the
    // one being returned is never the one removed. A null image from Draw is kept and counted as
    // well.
    mPictures.push_front(
        Picture{page, pixelWidth, pixelHeight, Draw(mPreview, page, pixelWidth, pixelHeight, ratio)});
    if (mPictures.size() > kCapacity) mPictures.pop_back();
    return mPictures.front().image;
}

// Adds up the pixel storage: at four bytes a pixel, a 600 by 800 picture counts 1,920,000 bytes,
// and a null image counts 0.
std::size_t KMPreviewPictures::GetByteCount() const {
    std::size_t bytes = 0;
    for (const Picture& picture : mPictures) bytes += static_cast<std::size_t>(picture.image.sizeInBytes());
    return bytes;
}

// ---- The view --------------------------------------------------------------------------------

KMPrintPreviewView::KMPrintPreviewView(KVPrintPreview& preview, QWidget* parent)
    : QWidget(parent), mPreview(preview), mPictures(preview) {
    setObjectName(QStringLiteral("previewView"));
    setMinimumSize(200, 200);
}

void KMPrintPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const KVPrintPreview::Rect paper = mPreview.GetPaperRect();
    int count = 0;
    const auto sheets = mPreview.GetSheets({0, 0, width(), height()}, count);
    const double ratio = devicePixelRatioF();
    for (int i = 0; i < count; ++i) {
        const KVPrintPreview::Rect sheet =
            KVPrintPreview::FitSheet(sheets[i].area, paper.width, paper.height);
        if (sheet.IsEmpty()) continue;
        // The shadow is three translucent layers, widest first: blur 3 reaches 2 units left and 3
        // right at alpha 26, blur 1 reaches 0 left and 1 right at alpha 78. They overlap, so the
        // shadow darkens towards the sheet.
        const QRect area = ToQRect(sheet);
        // A soft shadow below and to the right, then the white sheet.
        for (int blur = 3; blur >= 1; --blur)
            painter.fillRect(area.translated(0, 2).adjusted(-blur + 1, -blur + 1, blur, blur),
                             QColor(0, 0, 0, 26 * (4 - blur)));
        painter.fillRect(area, Qt::white);
        // A sheet area with no page behind it stays plain white and takes no place in the cache.
        if (!mPreview.IsSheetPage(sheets[i].page)) continue;
        // The cache works in device pixels: a sheet 301 units wide at ratio 1.5 is 451.5, rounded
        // to 452 pixels.
        const int pixelWidth = static_cast<int>(std::lround(sheet.width * ratio));
        const int pixelHeight = static_cast<int>(std::lround(sheet.height * ratio));
        const QImage& picture = mPictures.Get(sheets[i].page, pixelWidth, pixelHeight, ratio);
        if (!picture.isNull()) painter.drawImage(area.topLeft(), picture);
    }
}

// ---- The window ------------------------------------------------------------------------------

KMPrintPreviewDialog::KMPrintPreviewDialog(KVFolioDocument& document, QWidget* parent)
    : QDialog(parent), mPreview(std::make_unique<KVPrintPreview>(document)) {
    setObjectName(QStringLiteral("printPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setModal(true);
    mView = new KMPrintPreviewView(*mPreview, this);
    mSlider = new QSlider(Qt::Vertical, this);
    mSlider->setObjectName(QStringLiteral("pageSlider"));
    // The first page at the top.
    mSlider->setInvertedAppearance(true);
    mSlider->setInvertedControls(true);
    // The slider counts pages from 0, so ten pages give 0 to 9 and an empty document gives 0 to 0.
    // The range must come before the value, because the slider clamps a value to its current
    // range.
    mSlider->setRange(0, std::max(0, mPreview->GetPageCount() - 1));
    mSlider->setValue(mPreview->GetCurrentPage());
    mPageField = new QLineEdit(this);
    mPageField->setObjectName(QStringLiteral("pageField"));
    mPageField->setText(QString::fromStdString(mPreview->GetPageFieldText()));
    mPageField->installEventFilter(this);
    mTwoPages = new QCheckBox(QStringLiteral("&Two Pages"), this);
    mTwoPages->setObjectName(QStringLiteral("twoPages"));
    mTwoPages->setChecked(mPreview->IsTwoPageMode());
    mPrint = new QPushButton(QStringLiteral("&Print..."), this);
    mClose = new QPushButton(QStringLiteral("Close"), this);
    // Otherwise Return in the page field could also press one of these buttons, as push buttons in
    // a dialog are auto-default unless told not to be.
    mPrint->setAutoDefault(false);
    mClose->setAutoDefault(false);

    auto* strip = new QWidget(this);
    strip->setFixedWidth(KVPrintPreview::kControlStripWidth);
    auto* controls = new QVBoxLayout(strip);
    controls->setContentsMargins(4, 8, 4, 8);
    auto* pageLabel = new QLabel(QStringLiteral("Pa&ge:"), strip);
    pageLabel->setBuddy(mPageField);
    controls->addWidget(pageLabel);
    controls->addWidget(mPageField);
    controls->addWidget(mSlider, 1, Qt::AlignHCenter);
    controls->addWidget(mTwoPages);
    controls->addWidget(mPrint);
    controls->addWidget(mClose);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mView, 1);
    layout->addWidget(strip);

    // Connected after the starting values are set, so building the window doesn't run these
    // handlers.
    connect(mSlider, &QSlider::valueChanged, this, [this](int value) {
        mPreview->SetCurrentPage(value);
        ShowPage();
    });
    connect(mPageField, &QLineEdit::returnPressed, this, [this] { PageFieldEntered(); });
    connect(mTwoPages, &QCheckBox::toggled, this, [this](bool on) {
        mPreview->SetTwoPageMode(on);
        mView->update();
    });
    // EndForPrint takes the place of Close on this path, and accept() ends the window without
    // passing through reject().
    connect(mPrint, &QPushButton::clicked, this, [this] {
        mWantsPrint = true;
        mPreview->EndForPrint();
        accept();
    });
    connect(mClose, &QPushButton::clicked, this, [this] { reject(); });
    mPageField->setFocus();
}

KMPrintPreviewDialog::~KMPrintPreviewDialog() = default;

void KMPrintPreviewDialog::ShowPage() {
    mPageField->setText(QString::fromStdString(mPreview->GetPageFieldText()));
    mView->update();
}

void KMPrintPreviewDialog::PageFieldEntered() {
    const std::string text = mPageField->text().trimmed().toStdString();
    // An empty or blank field is ignored without a beep. An unknown label beeps and leaves the
    // page and the typed text as they are.
    if (text.empty()) return;
    if (!mPreview->GoToLabel(text)) {
        QApplication::beep();
        return;
    }
    // GoToLabel has already moved the preview. Without the blocker the slider's handler would set
    // the page again and rewrite the field.
    const QSignalBlocker quiet(mSlider);
    mSlider->setValue(mPreview->GetCurrentPage());
    mView->update();
}

bool KMPrintPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mPageField && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool control = key->modifiers() & Qt::ControlModifier;
        bool handled = true;
        switch (key->key()) {
            case Qt::Key_Up:
                mPreview->HandleKey(KVPrintPreview::Key::kUp);
                break;
            case Qt::Key_PageUp:
                mPreview->HandleKey(KVPrintPreview::Key::kPageUp);
                break;
            case Qt::Key_Down:
                mPreview->HandleKey(KVPrintPreview::Key::kDown);
                break;
            case Qt::Key_PageDown:
                mPreview->HandleKey(KVPrintPreview::Key::kPageDown);
                break;
            case Qt::Key_Home:
                // Plain Home and End go on to the field to move its text cursor; with Ctrl they
                // are page commands.
                if (!control) return false;
                mPreview->HandleKey(KVPrintPreview::Key::kHome);
                break;
            case Qt::Key_End:
                if (!control) return false;
                mPreview->HandleKey(KVPrintPreview::Key::kEnd);
                break;
            default:
                handled = false;
                break;
        }
        if (handled) {
            // A changed value runs the slider's own handler too. ShowPage is still called because
            // the slider sends no signal when the page stayed the same, and typed text in the
            // field must then give way to the current page's.
            mSlider->setValue(mPreview->GetCurrentPage());
            ShowPage();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void KMPrintPreviewDialog::reject() {
    // Close, Escape and the window's close box all store the sheet mode.
    if (!mWantsPrint) mPreview->Close();
    QDialog::reject();
}

void KMPrintPreviewDialog::DoPrintPreview(KVFolioDocument& document, QWidget* parent) {
    bool print = false;
    {
        // The inner block destroys the dialog before printing starts, so the answer is copied out
        // first.
        KMPrintPreviewDialog dialog(document, parent);
        // Without a parent the primary screen is used; with no screen at all the window keeps its
        // default geometry.
        if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            dialog.setGeometry(screen->availableGeometry());
        dialog.exec();
        print = dialog.WantsPrint();
    }
    // The print flow runs its own dialog: after the preview has gone.
    if (print) document.Print();
}
