/*
 * Shows two steppers for the horizontal and vertical offsets, filled from the constructor's
 * arguments, and closes with accept or reject. Nothing is passed back on closing: the caller runs
 * the dialog, checks its result and then reads the two values while the dialog still exists.
 */
#include "app/platform/Documents/KMPrintCardsAdjustmentDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* Stepper(const QString& name, double value, QWidget* parent) {
    auto* stepper = new QDoubleSpinBox(parent);
    stepper->setObjectName(name);
    stepper->setDecimals(2);
    // The range must be set before the value, because a spin box clamps what it is given. Its
    // default range starts at 0, so an offset of -0.25 set first would turn into 0.00. With the
    // range in place -0.25 stays, and 1.50 is cut to 1.00.
    stepper->setRange(-KMPrintCardsAdjustmentDialog::kLimit, KMPrintCardsAdjustmentDialog::kLimit);
    stepper->setSingleStep(KMPrintCardsAdjustmentDialog::kStep);
    stepper->setSuffix(QStringLiteral(" in"));
    stepper->setValue(value);
    return stepper;
}

}  // namespace

KMPrintCardsAdjustmentDialog::KMPrintCardsAdjustmentDialog(double horizontal, double vertical,
                                                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Printer Adjustment"));
    setModal(true);
    auto* info =
        new QLabel(QStringLiteral("Moves the cards on the page, to make up for a printer that does not "
                                  "print where it is asked (three cards per page)."),
                   this);
    info->setObjectName(QStringLiteral("infoLabelText"));
    info->setWordWrap(true);
    mHorizontal = Stepper(QStringLiteral("horizontalAdjustment"), horizontal, this);
    mVertical = Stepper(QStringLiteral("verticalAdjustment"), vertical, this);
    auto* buttons = new QDialogButtonBox(this);
    mOK = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mOK->setDefault(true);
    mCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    // The button roles decide which signal fires: OK has the accept role and Cancel the reject
    // role.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Horizontal:"), mHorizontal);
    form->addRow(QStringLiteral("Vertical:"), mVertical);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(320);
}

double KMPrintCardsAdjustmentDialog::GetHorizontalValue() const {
    return mHorizontal->value();
}

double KMPrintCardsAdjustmentDialog::GetVerticalValue() const {
    return mVertical->value();
}

QString KMPrintCardsAdjustmentDialog::FieldText(double inches) {
    // Always two decimals and no unit, so 0.5 gives "0.50", without the " in" that the steppers
    // append.
    return QString::number(inches, 'f', 2);
}
