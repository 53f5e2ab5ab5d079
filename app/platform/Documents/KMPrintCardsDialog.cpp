/*
 * Lets the user choose a layout, a card size, counts and options for printing index cards, and
 * starts the print on OK. The controls themselves hold most of the settings, and the getters read
 * them on demand; only the two printer offsets live in members, changed through the adjustment
 * dialog. On OK the dialog hides, passes itself to the printer as the source of its configuration,
 * and closes once the printer's own dialog is done.
 */
#include "app/platform/Documents/KMPrintCardsDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include <utility>

#include "Common/Print/KVPrintFactory.h"
#include "Common/Print/KVPrintSpec.h"
#include "Common/Print/KVPrintingFlag.h"
#include "FolioText/Print/KVPrintJobTitle.h"
#include "app/platform/Documents/KMPrintCardsAdjustmentDialog.h"
#include "panes/Print/KVIndexCardPrinter.h"
#include "script/Document/KVSPDocument.h"

namespace {

// Item 0 reads "1", item 1 reads "2" and so on. GetCardsAcross and GetCardsDown count on this and
// add 1 to the index, so the list must start at 1 and have no gaps.
QComboBox* NumberPopUp(const QString& name, QWidget* parent) {
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(name);
    for (int count = 1; count <= KMPrintCardsDialog::kMaxCardsOffered; ++count)
        popUp->addItem(QString::number(count));
    return popUp;
}

QCheckBox* CheckBox(const QString& title, const QString& name, QWidget* parent) {
    auto* check = new QCheckBox(title, parent);
    check->setObjectName(name);
    return check;
}

// The default print settings of the platform (a copy the cards may change), or none.
KVPrintSpec CardPrintSpec() {
    KVPrintFactory* factory = KVPrintFactory::TryGetInstance();
    return factory ? factory->GetDefaultPrintSpec() : KVPrintSpec();
}

}  // namespace

// BuildControls must run before the last step, which looks up a radio button in the group made
// there. An id that no button has gives null, and then no button is checked here.
KMPrintCardsDialog::KMPrintCardsDialog(KVSPDocument& document, std::vector<int> selected,
                                       KVIndexCard::Content content, QWidget* parent)
    : QDialog(parent), mDocument(document), mSelected(std::move(selected)), mContent(content) {
    setWindowTitle(QStringLiteral("Print Index Cards"));
    BuildControls();
    Initialize();
    if (QAbstractButton* button = mLayoutChoice->button(GetLayout())) button->setChecked(true);
}

KMPrintCardsDialog::~KMPrintCardsDialog() = default;

void KMPrintCardsDialog::BuildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* layoutBox = new QGroupBox(QStringLiteral("Layout"), this);
    layoutBox->setObjectName(QStringLiteral("layoutChoice"));
    auto* layoutColumn = new QVBoxLayout(layoutBox);
    mLayoutChoice = new QButtonGroup(this);
    const QString titles[] = {QStringLiteral("One card per sheet"), QStringLiteral("Three cards per page"),
                              QStringLiteral("Cards in a grid")};
    // The loop index becomes the button's id, and that id is the layout number given to
    // ChooseLayout and compared with GetLayout. Reordering the titles would therefore attach them
    // to other layouts.
    for (int id = 0; id < 3; ++id) {
        auto* button = new QRadioButton(titles[id], layoutBox);
        layoutColumn->addWidget(button);
        mLayoutChoice->addButton(button, id);
    }
    // idClicked comes from a click and not from setChecked, so checking a button in code does not
    // call ChooseLayout again.
    QObject::connect(mLayoutChoice, &QButtonGroup::idClicked, this, [this](int id) { ChooseLayout(id); });
    layout->addWidget(layoutBox);

    auto* options = new QFormLayout;
    mCardSize = new QComboBox(this);
    mCardSize->setObjectName(QStringLiteral("cardSize"));
    // The order matters: GetLargeCardSize goes by the index, with the smaller size at 0.
    mCardSize->addItems({QStringLiteral("3 x 5 in"), QStringLiteral("4 x 6 in")});
    options->addRow(QStringLiteral("Card size:"), mCardSize);
    mCardsAcross = NumberPopUp(QStringLiteral("cardsAcrossPopUp"), this);
    options->addRow(QStringLiteral("Cards across:"), mCardsAcross);
    mCardsDown = NumberPopUp(QStringLiteral("cardsDownPopUp"), this);
    options->addRow(QStringLiteral("Cards down:"), mCardsDown);
    layout->addLayout(options);
    mPrinterAdjustment = new QPushButton(QStringLiteral("Printer Adjustment..."), this);
    mPrinterAdjustment->setObjectName(QStringLiteral("printerAdjustment"));
    // A push button in a dialog is auto-default unless told otherwise; turning that off keeps
    // Enter from opening the adjustment.
    mPrinterAdjustment->setAutoDefault(false);
    QObject::connect(mPrinterAdjustment, &QPushButton::clicked, this, &KMPrintCardsDialog::AdjustPrinter);

    mPrintSelected =
        CheckBox(QStringLiteral("Print selected cards only"), QStringLiteral("printSelectedCheck"), this);
    mFrameCards = CheckBox(QStringLiteral("Frame cards"), QStringLiteral("frameCardCheck"), this);
    mGreyBackground =
        CheckBox(QStringLiteral("Paint grey background"), QStringLiteral("paintGreyBackGround"), this);
    layout->addWidget(mPrintSelected);
    layout->addWidget(mFrameCards);
    layout->addWidget(mGreyBackground);
    layout->addWidget(mPrinterAdjustment);

    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The answer of PrintCards is not looked at: the dialog closes as accepted whether or not
    // anything was printed.
    QObject::connect(mButtons, &QDialogButtonBox::accepted, this, [this] {
        PrintCards();
        accept();
    });
    QObject::connect(mButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(mButtons);
}

// Returns at once, while the dialog is still open. The dialog deletes itself when it closes, so
// the returned pointer must not be kept past that or deleted by the caller.
KMPrintCardsDialog* KMPrintCardsDialog::Open(KVSPDocument& document, std::vector<int> selected,
                                             KVIndexCard::Content content, QWidget* parent) {
    auto* dialog = new KMPrintCardsDialog(document, std::move(selected), content, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    return dialog;
}

void KMPrintCardsDialog::AdjustPrinter() {
    // Starts from the offsets accepted last, so reopening it shows them again. Both members change
    // together, and only after OK.
    KMPrintCardsAdjustmentDialog adjustment(mHorizontalAdjustment, mVerticalAdjustment, this);
    if (adjustment.exec() != QDialog::Accepted) return;
    mHorizontalAdjustment = adjustment.GetHorizontalValue();
    mVerticalAdjustment = adjustment.GetVerticalValue();
}

// After a click the button is already checked and the second step changes nothing; when called
// from code, that step brings the radio buttons in line with the layout.
void KMPrintCardsDialog::ChooseLayout(int layout) {
    SelectLayout(layout);
    if (QAbstractButton* button = mLayoutChoice->button(layout)) button->setChecked(true);
}

bool KMPrintCardsDialog::PrintCards() {
    // Hiding leaves the controls' states intact, so they can still be read while the printer is
    // configured.
    hide();
    KVScript* script = mDocument.GetScript();
    if (!script) return false;
    // The selection is passed on even when the "selected cards only" box is off; the state of the
    // box is read separately through GetPrintSelectedOnly.
    KVIndexCardPrinter printer(CardPrintSpec(), KVPrintJobTitle::Of(mDocument), *script, mSelected, mContent);
    printer.Configure(*this);
    // Needs a name: an unnamed temporary would end at the semicolon, whereas this one lasts until
    // PrintWithDialog has returned.
    const KVPrintingFlag::Scope printing;
    return printer.PrintWithDialog();
}

bool KMPrintCardsDialog::GetFrameCards() const {
    return mFrameCards->isChecked();
}

bool KMPrintCardsDialog::GetGreyBackground() const {
    return mGreyBackground->isChecked();
}

bool KMPrintCardsDialog::GetPrintSelectedOnly() const {
    return mPrintSelected->isChecked();
}

// Index 0 is "3 x 5 in" and gives false, index 1 is "4 x 6 in" and gives true.
bool KMPrintCardsDialog::GetLargeCardSize() const {
    return mCardSize->currentIndex() > 0;
}

double KMPrintCardsDialog::GetHorizontalAdjustment() const {
    return mHorizontalAdjustment;
}

double KMPrintCardsDialog::GetVerticalAdjustment() const {
    return mVerticalAdjustment;
}

// The third item has index 2 and reads "3", so the answer is 3.
int KMPrintCardsDialog::GetCardsAcross() const {
    return mCardsAcross->currentIndex() + 1;
}

int KMPrintCardsDialog::GetCardsDown() const {
    return mCardsDown->currentIndex() + 1;
}

// Gives the widget behind a control so that EnableControl can treat them all alike. A value
// outside the listed cases reaches the final return and gives null, which EnableControl ignores.
QWidget* KMPrintCardsDialog::GetControl(Control control) const {
    switch (control) {
        case Control::kCardSize:
            return mCardSize;
        case Control::kCardsAcross:
            return mCardsAcross;
        case Control::kCardsDown:
            return mCardsDown;
        case Control::kFrameCards:
            return mFrameCards;
        case Control::kGreyBackground:
            return mGreyBackground;
    }
    return nullptr;
}

void KMPrintCardsDialog::EnableControl(Control control, bool enabled) {
    if (QWidget* widget = GetControl(control)) widget->setEnabled(enabled);
}

// Picks the item whose text matches the title exactly, so "2" selects index 1 and GetCardsAcross
// then answers 2. A title that is not in the list, such as "0", leaves the present choice alone.
void KMPrintCardsDialog::SetCardsAcrossTitle(const std::string& title) {
    const int index = mCardsAcross->findText(QString::fromStdString(title));
    if (index >= 0) mCardsAcross->setCurrentIndex(index);
}

void KMPrintCardsDialog::SetCardsDownTitle(const std::string& title) {
    // findText answers -1 when nothing matches; setting that index would clear the choice and make
    // GetCardsDown answer 0.
    const int index = mCardsDown->findText(QString::fromStdString(title));
    if (index >= 0) mCardsDown->setCurrentIndex(index);
}
