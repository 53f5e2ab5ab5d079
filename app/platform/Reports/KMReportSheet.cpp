/*
 * Builds a report's option window from shared controls and runs the report logic it owns. The
 * constructor makes the pop-ups and buttons, SetDialog installs the logic and lets it fill them,
 * and Open shows the result without waiting. OK runs the logic and then closes; Cancel closes
 * without running it. Open has to come last, because from then on the sheet deletes itself when
 * closed.
 */
#include "app/platform/Reports/KMReportSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

#include "Common/Core/KVException.h"
#include "Common/Core/KVLogStream.h"
#include "Common/UI/KVDialogUtils.h"
#include "reports/Dialogs/KVReportDialog.h"

KMReportSheet::KMReportSheet(const QString& title, Sort sort, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    mForm = new QFormLayout();
    layout->addLayout(mForm);
    // The pop-ups have a form of their own, so rows added to mForm later still land above them.
    auto* pops = new QFormLayout();
    mPops = pops;
    if (sort == Sort::kShown) {
        mSort = new QComboBox(this);
        mSort->setObjectName(QStringLiteral("sortBy"));
        pops->addRow(QStringLiteral("Sort by:"), mSort);
    }
    mFont = new QComboBox(this);
    mFont->setObjectName(QStringLiteral("selectFont"));
    mFont->setMaxVisibleItems(20);
    pops->addRow(QStringLiteral("Font:"), mFont);
    layout->addLayout(pops);
    auto* buttons = new QDialogButtonBox(this);
    mCancel = buttons->addButton(QDialogButtonBox::Cancel);
    mOK = buttons->addButton(QDialogButtonBox::Ok);
    mOK->setDefault(true);
    layout->addWidget(buttons);
    connect(mOK, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(mCancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here, where KVReportDialog is complete, as unique_ptr needs to delete it. mDialog is
// destroyed before QDialog's destructor deletes the child widgets, so the logic's controls still
// exist while it goes.
KMReportSheet::~KMReportSheet() = default;

void KMReportSheet::SetDialog(std::unique_ptr<KVReportDialog> dialog) {
    mDialog = std::move(dialog);
    if (mDialog) mDialog->InitDialog();
}

QCheckBox& KMReportSheet::AddCheckBox(const QString& title) {
    auto* box = new QCheckBox(title, this);
    mForm->addRow(box);
    return *box;
}

void KMReportSheet::HideFontCombo() {
    mPops->setRowVisible(mFont, false);
}

void KMReportSheet::Open() {
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before show(), because a change of modality on a visible window has no effect until it
    // is shown again.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    show();
    // The sort is the choice most often changed: it takes the keys first.
    if (mSort) mSort->setFocus();
}

void KMReportSheet::OnOK() {
    // The report is complete before the sheet goes. A failing generator leaves its window with
    // what was written; the writer is told, and the sheet closes all the same.
    std::string failure;
    try {
        if (mDialog) mDialog->OnOK();
    } catch (const KVException& error) {
        failure = error.GetMessage();
    } catch (const std::exception& error) {
        failure = error.what();
    }
    accept();
    if (!failure.empty()) {
        KVLogStream::Log("A report stopped: " + failure);
        KVDialogUtils::Alert("The report could not be completed.", failure, KVDialogUtils::kAlertKindWarning);
    }
}

void KMReportSheet::AddItem(QComboBox& combo, const std::string& title) {
    combo.addItem(QString::fromStdString(title));
}

void KMReportSheet::SelectItem(QComboBox& combo, const std::string& title) {
    // Without a match findText gives -1, which clears the selection, and SelectedItem then returns
    // an empty string.
    combo.setCurrentIndex(combo.findText(QString::fromStdString(title), Qt::MatchExactly));
}

std::string KMReportSheet::SelectedItem(const QComboBox& combo) {
    return combo.currentIndex() < 0 ? std::string() : combo.currentText().toStdString();
}
