#pragma once
// KMPrintCardsAdjustmentDialog: the printer adjustment of the print-cards dialog, a horizontal and
// a vertical offset in inches.

#include <QDialog>

class QDoubleSpinBox;
class QLabel;
class QPushButton;

// A small modal window over the print-cards dialog: two steppers, each with its value shown with
// two decimals. OK answers the values; Cancel leaves the print-cards dialog's values as they were.
class KMPrintCardsAdjustmentDialog : public QDialog {
    Q_OBJECT
public:
    // The range of each offset (inches, either way) and the step of the steppers.
    static constexpr double kLimit = 1.0;
    static constexpr double kStep = 0.01;

    KMPrintCardsAdjustmentDialog(double horizontal, double vertical, QWidget* parent = nullptr);

    double GetHorizontalValue() const;
    double GetVerticalValue() const;
    // The value as the fields show it: two decimals.
    static QString FieldText(double inches);

    QDoubleSpinBox& GetHorizontalStepper() const { return *mHorizontal; }
    QDoubleSpinBox& GetVerticalStepper() const { return *mVertical; }
    QPushButton& GetOKButton() const { return *mOK; }
    QPushButton& GetCancelButton() const { return *mCancel; }

private:
    QDoubleSpinBox* mHorizontal;
    QDoubleSpinBox* mVertical;
    QPushButton* mOK;
    QPushButton* mCancel;
};
