/*
 * Shows a modal two-tab window over mLogic, which holds the rows, the separator and the options.
 * On the Lists tab the pop-up, the buttons and a drag change mLogic first, then BuildTable redraws
 * the rows from it and ends in ShowSelection, which fills the name and separator fields. On the
 * Options tab the check boxes and mChosenColor hold the values until OptionsOut copies them into
 * mLogic's options, so OptionsOut has to run before SaveOptions or Accept. mFilling silences the
 * table's row signal while code, not the user, changes the table.
 */
#include "app/platform/Dialogs/KMSmartTypeSettingsDialog.h"
#include "app/platform/Colors/KMColorPicker.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Common/UI/KVDialogUtils.h"
#include "platform/UI/KMDialogButtons.h"
#include "platform/UI/KMDialogTitle.h"
#include "script/Typing/KVSmartTypeHooks.h"

namespace {

// Indexed by list position: the pop-up's index goes straight to SelectPosition, so the order here
// must stay that of the positions in KVSmartTypeListsDialog.
constexpr const char* kListTitles[KVSmartTypeListsDialog::kPositionCount] = {
    "Characters", "Character Extensions", "Scene Intros", "Locations", "Times of Day", "Transitions"};

// The channels are passed as 16-bit values, so full intensity is 65535, not 255.
QColor ToQColor(const KVColor& color) {
    return QColor::fromRgba64(static_cast<quint16>(color.GetRed()), static_cast<quint16>(color.GetGreen()),
                              static_cast<quint16>(color.GetBlue()));
}

// QColor::name() gives "#rrggbb", so the swatch shows 8 bits a channel while the KVColor keeps its
// full values.
void PaintSwatch(QPushButton& button, const KVColor& color) {
    button.setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(color).name()));
}

}  // namespace

// Both tabs must be built before OptionsIn and BuildTable, which use the check boxes, the colour
// button and the table made there.
KMSmartTypeSettingsDialog::KMSmartTypeSettingsDialog(KVSPText& text,
                                                     const KVSmartTypeMgrImp::Settings& options,
                                                     QWidget* parent)
    : QDialog(parent), mLogic(text, options) {
    KMDialogTitle::Give(*this, QStringLiteral("SmartType Lists"));
    setModal(true);
    mTabs = new QTabWidget(this);
    mTabs->setObjectName(QStringLiteral("multiPanelView"));
    mTabs->addTab(MakeListsTab(), QStringLiteral("Lists"));
    mTabs->addTab(MakeOptionsTab(), QStringLiteral("Options"));
    // Connected after the tabs are added: adding the first one already emits currentChanged(0),
    // which would copy the still unset mChosenColor into the options and save it.
    connect(mTabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) {
            OptionsOut();
            mLogic.SaveOptions();
        }
    });
    const KMDialogButtons row = KMDialogButtons::MakeOKCancel(*this);
    QDialogButtonBox* buttons = row.box;
    mOK = row.ok;
    mCancel = row.cancel;
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // OK may be pressed with the Options tab in front, when no tab change has collected its
        // latest switches, so they are copied before Accept.
        OptionsOut();
        mLogic.Accept();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &KMSmartTypeSettingsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mTabs);
    layout->addWidget(buttons);
    resize(460, 520);
    OptionsIn();
    BuildTable();
}

QWidget* KMSmartTypeSettingsDialog::MakeListsTab() {
    auto* page = new QWidget(this);
    mListPopUp = new QComboBox(page);
    mListPopUp->setObjectName(QStringLiteral("listPopUp"));
    // Filled before currentIndexChanged is connected: the first item added makes itself current,
    // and the handler would then reach for mTable before it exists.
    for (const char* title : kListTitles) mListPopUp->addItem(QString::fromLatin1(title));
    mTable = new QListWidget(page);
    mTable->setObjectName(QStringLiteral("listTable"));
    mTable->setDragDropMode(QAbstractItemView::InternalMove);
    mName = new QLineEdit(page);
    mName->setObjectName(QStringLiteral("editText"));
    mSeparatorBox = new QGroupBox(QStringLiteral("Separator"), page);
    mSeparatorBox->setObjectName(QStringLiteral("seperatorContainer"));
    mSeparator = new QLineEdit(mSeparatorBox);
    mSeparator->setObjectName(QStringLiteral("editSeparatorText"));
    (new QVBoxLayout(mSeparatorBox))->addWidget(mSeparator);
    mNew = new QPushButton(QStringLiteral("&New"), page);
    mRebuild = new QPushButton(QStringLiteral("&Rebuild"), page);
    mAlphabetize = new QPushButton(QStringLiteral("A&lphabetize"), page);
    mDelete = new QPushButton(QStringLiteral("&Delete"), page);

    connect(mListPopUp, &QComboBox::currentIndexChanged, this, [this](int position) {
        mLogic.SelectPosition(position);
        BuildTable();
    });
    connect(mTable, &QListWidget::currentRowChanged, this, [this] {
        // clear() and setCurrentRow() in BuildTable also emit this signal; they are skipped
        // because BuildTable calls ShowSelection once itself when the rows are complete.
        if (!mFilling) ShowSelection();
    });
    connect(mTable->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int row) {
                // Qt gives the target as the row to insert before, counted before the move.
                // Dragging row 1 below row 3 gives start 1 and row 4, and the item ends at 3,
                // hence row - 1; dragging row 3 up to 1 gives row 1, which is already the final
                // place. MoveRow gets Qt's number unchanged.
                mLogic.MoveRow(start, row);
                BuildTable(start < row ? row - 1 : row);
            });
    // textEdited comes from the user's typing and not from setText, so ShowSelection can fill the
    // field without renaming a row.
    connect(mName, &QLineEdit::textEdited, this, [this](const QString& typed) {
        const int row = mTable->currentRow();
        if (row < 0) return;
        mLogic.RenameRow(row, typed.toStdString());
        mFilling = true;
        // The item's text is read back from mLogic, so the table shows what the list holds rather
        // than what was typed.
        mTable->item(row)->setText(QString::fromStdString(mLogic.GetRows()[static_cast<std::size_t>(row)]));
        mFilling = false;
    });
    // Like the name field, this reacts to typing alone. A refused separator brings the alert, and
    // the typed text stays in the field until ShowSelection next fills it.
    connect(mSeparator, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (!mLogic.SetSeparator(typed.toStdString()))
            KVDialogUtils::Alert(KVSmartTypeListsDialog::kNoSeparatorMessage);
    });
    connect(mNew, &QPushButton::clicked, this, [this] {
        // AddRow returns the new row's index, which is selected and scrolled into view. With the
        // whole name selected, the first key typed replaces it and goes through RenameRow.
        const int row = mLogic.AddRow();
        BuildTable(row);
        mTable->scrollToItem(mTable->item(row));
        mName->setFocus();
        mName->selectAll();
    });
    connect(mRebuild, &QPushButton::clicked, this, [this] {
        mLogic.Rebuild();
        BuildTable();
    });
    connect(mAlphabetize, &QPushButton::clicked, this, [this] {
        mLogic.Alphabetize();
        BuildTable();
    });
    connect(mDelete, &QPushButton::clicked, this, [this] {
        // Passing the old index selects the row that moved up into the gap. Deleting row 3 of 4
        // leaves three rows, and BuildTable clamps 3 to 2. ShowSelection disables the button when
        // no row is selected.
        const int row = mTable->currentRow();
        mLogic.DeleteRow(row);
        BuildTable(row);
    });

    auto* fields = new QVBoxLayout;
    fields->addWidget(mName);
    fields->addWidget(mSeparatorBox);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {mNew, mRebuild, mAlphabetize, mDelete}) buttons->addWidget(button);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(mListPopUp);
    layout->addWidget(mTable);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    return page;
}

QWidget* KMSmartTypeSettingsDialog::MakeOptionsTab() {
    using Settings = KVSmartTypeMgrImp::Settings;
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Each title is paired with the Settings member it switches, and mChecks keeps the pairs, so
    // OptionsIn and OptionsOut need no change when a switch is added here.
    const std::pair<const char*, bool Settings::*> switches[] = {
        {"SmartType for Character", &Settings::characters},
        {"SmartType for Scene Heading", &Settings::sceneHeadings},
        {"SmartType for Transition", &Settings::transitions},
        {"Guess characters", &Settings::guessCharacters},
        {"Tab moves to the character extension", &Settings::tabToExtension},
        {"Alphabetize the lists", &Settings::alphabetize},
        {"Position the SmartType window automatically", &Settings::autoPosition},
        {"Use the SmartType window", &Settings::usesWindow},
    };
    for (const auto& [title, member] : switches) {
        auto* check = new QCheckBox(QString::fromLatin1(title), page);
        layout->addWidget(check);
        mChecks.emplace_back(check, member);
    }
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(new QLabel(QStringLiteral("SmartType colour:"), page));
    mColor = new QPushButton(page);
    mColor->setObjectName(QStringLiteral("colorPicker"));
    mColor->setFixedWidth(60);
    // The colour from the process's colour panel, over this window while it runs.
    connect(mColor, &QPushButton::clicked, this, [this] {
        // The callback holds a QPointer, which turns null once the window is destroyed, so a
        // colour arriving later is ignored. A chosen colour goes to mChosenColor alone and reaches
        // the options through OptionsOut.
        KMColorPicker picker(this,
                             [dialog = QPointer<KMSmartTypeSettingsDialog>(this)](const KVColor& color) {
                                 if (!dialog) return;
                                 dialog->mChosenColor = color;
                                 PaintSwatch(*dialog->mColor, color);
                             });
        picker.ShowPanel(&mChosenColor);
    });
    // finished is emitted for OK and Cancel alike, so the panel is hidden and this window dropped
    // as its target however the window ends.
    connect(this, &QDialog::finished, this, [this] {
        KMColorPicker::HidePanel();
        KMColorPicker::DropTarget(this);
    });
    colorRow->addWidget(mColor);
    colorRow->addStretch();
    layout->addLayout(colorRow);
    layout->addStretch();
    return page;
}

void KMSmartTypeSettingsDialog::OptionsIn() {
    const KVSmartTypeMgrImp::Settings& options = mLogic.GetOptions();
    for (const auto& [check, member] : mChecks) check->setChecked(options.*member);
    mChosenColor = options.colour;
    PaintSwatch(*mColor, mChosenColor);
}

void KMSmartTypeSettingsDialog::OptionsOut() {
    KVSmartTypeMgrImp::Settings& options = mLogic.GetOptions();
    for (const auto& [check, member] : mChecks) options.*member = check->isChecked();
    options.colour = mChosenColor;
}

// Redraws from mLogic and selects the given row, or the nearest one that exists.
void KMSmartTypeSettingsDialog::BuildTable(int select) {
    mFilling = true;
    mTable->clear();
    for (const std::string& row : mLogic.GetRows()) mTable->addItem(QString::fromStdString(row));
    const int count = mTable->count();
    // An empty list skips this, as std::clamp needs a lower bound no greater than the upper; the
    // current row then stays -1 and ShowSelection empties the name field.
    if (count > 0) mTable->setCurrentRow(std::clamp(select, 0, count - 1));
    mFilling = false;
    ShowSelection();
}

// Also needed when the list changes without a row to select, since whether the separator box shows
// depends on the chosen list.
void KMSmartTypeSettingsDialog::ShowSelection() {
    const int row = mTable->currentRow();
    mName->setText(row < 0 ? QString() : mTable->item(row)->text());
    mDelete->setEnabled(row >= 0);
    mSeparatorBox->setVisible(mLogic.HasSeparator());
    mSeparator->setText(QString::fromStdString(mLogic.GetSeparator()));
}

void KMSmartTypeSettingsDialog::reject() {
    mLogic.Cancel();
    QDialog::reject();
}

// A missing manager and one of another class both give null from the cast; the options are then
// read with Settings::Read().
void KMSmartTypeSettingsDialog::Run(KVSPText& text, QWidget* parent) {
    const auto* manager = dynamic_cast<const KVSmartTypeMgrImp*>(KVSmartTypeHooks::TryGetInstance());
    KMSmartTypeSettingsDialog dialog(
        text, manager ? manager->GetSettings() : KVSmartTypeMgrImp::Settings::Read(), parent);
    dialog.exec();
}
