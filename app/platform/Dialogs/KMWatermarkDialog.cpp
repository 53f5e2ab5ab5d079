/*
 * Runs the watermark window for a document: the factory makes a KMWatermarkDialog, whose DoModal
 * shows a KMWatermarkWindow that writes the text back through the same dialog object on OK.
 */
#include "app/platform/Dialogs/KMWatermarkDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

KMWatermarkWindow::KMWatermarkWindow(KVWatermarkDialog& dialog, QWidget* parent)
    : QDialog(parent), mDialog(dialog) {
    setWindowTitle(QStringLiteral("Watermark"));
    setObjectName(QStringLiteral("KMWatermarkWindow"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Watermark text shown on every page:"), this));
    mField = new QLineEdit(this);
    mField->setMinimumWidth(360);
    mField->setText(QString::fromStdString(dialog.GetWatermark()));
    layout->addWidget(mField);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(mField, &QLineEdit::textChanged, this, [this] { LimitField(); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Confirm(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { reject(); });
}

// The length counts UTF-16 units, as QString does, so a character outside the basic plane takes
// two. setText emits textChanged and enters here again; the shortened text then passes the length
// test and the recursion ends.
void KMWatermarkWindow::LimitField() {
    const QString text = mField->text();
    if (text.size() <= KVWatermarkDialog::kMaximumLength) return;
    const std::u16string kept = KVWatermarkDialog::Limit(text.toStdU16String());
    mField->setText(QString::fromStdU16String(kept));
}

void KMWatermarkWindow::Confirm() {
    mDialog.SetWatermark(mField->text().toStdString());
    accept();
}

// The base class's part runs first; without a document no window is shown.
void KMWatermarkDialog::DoModal() {
    KVWatermarkDialog::DoModal();
    if (!GetDocument()) return;
    KMWatermarkWindow window(*this, mParent);
    window.exec();
}

// The parent is the window active at the time of the call, whichever document was passed.
std::unique_ptr<KVWatermarkDialog> KMWatermarkDialogFactory::NewDialog(KVFolioDocument* document) {
    return std::make_unique<KMWatermarkDialog>(document, QApplication::activeWindow());
}

void KMWatermarkDialogFactory::Install() {
    KVWatermarkDialogFactory::SetInstance(std::make_unique<KMWatermarkDialogFactory>());
}
