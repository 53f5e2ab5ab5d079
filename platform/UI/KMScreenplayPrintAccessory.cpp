/*
 * Builds the tab's widgets over a shared options object and keeps the two in step. The constructor
 * lays out the rows from top to bottom; their handlers write the user's change into the options
 * and then call Refresh, which reads the options back into the widgets. A change that also affects
 * another row therefore shows at once. The handlers listen to signals that Qt emits for user
 * actions, not for changes made by code, so Refresh doesn't set them off again.
 */
#include "platform/UI/KMScreenplayPrintAccessory.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <string>

namespace {

using Switch = KVScreenplayPrintOptions::Switch;

// The check boxes: what they switch, their name and their text.
struct SwitchBox {
    Switch which;
    const char* name;
    const char* text;
};

// The boxes appear in the tab in this order. kNameAtTop isn't listed: BuildCharacterRows makes its
// box, below the character popup, and adds it to mSwitchBoxes itself.
constexpr SwitchBox kSwitchBoxes[] = {
    {Switch::kBackwards, "backToFront", "Print Backwards"},
    {Switch::kTitlePage, "titlePage", "Print Title Page"},
    {Switch::kColoredText, "textInColor", "Print Colored Text"},
    {Switch::kColoredRevisions, "revisionInColor", "Print Colored Revisions"},
    {Switch::kFormatCheck, "formatScan", "Run Format Assistant"},
};

QString ToQt(const std::string& text) {
    return QString::fromStdString(text);
}

QComboBox* MakePopup(const char* name, QWidget* parent) {
    auto* popup = new QComboBox(parent);
    popup->setObjectName(QString::fromLatin1(name));
    return popup;
}

// QLineEdit::setText moves the cursor to the end, so text that already matches is left alone.
// Refresh runs after every edit: when "1-5" is changed to "12-5", the cursor stays behind the 2 as
// long as the options return the same text.
void SetTextKeepingCursor(QLineEdit& field, const std::string& text) {
    const QString shown = ToQt(text);
    if (field.text() != shown) field.setText(shown);
}

}  // namespace

KMScreenplayPrintAccessory::KMScreenplayPrintAccessory(KVScreenplayPrintOptions& options, QWidget* parent)
    : QWidget(parent), mOptions(options) {
    setWindowTitle(QString::fromLatin1(KVScreenplayPrintOptions::kTitle));
    // The Build methods reach this layout through layout(), so it has to be installed before they
    // run. Refresh comes last because it uses the widgets they create.
    auto* layout = new QVBoxLayout(this);
    BuildRangeRows();
    BuildSwitches();
    BuildRevisionRows();
    BuildCharacterRows();
    layout->addStretch(1);
    Refresh();
}

void KMScreenplayPrintAccessory::BuildRangeRows() {
    auto* box = new QGroupBox(QStringLiteral("Print"), this);
    box->setObjectName(QStringLiteral("rangeBox"));
    auto* grid = new QGridLayout(box);
    mPagesOrScenes = new QButtonGroup(box);
    mPagesOrScenes->setObjectName(QStringLiteral("pagesOrScenes"));
    auto* pages = new QRadioButton(QStringLiteral("Pages:"), box);
    auto* scenes = new QRadioButton(QStringLiteral("Scenes:"), box);
    // The button ids are the Range values, so a clicked id casts straight back to a Range, and
    // Refresh finds the button to check from GetRange.
    mPagesOrScenes->addButton(pages, static_cast<int>(KVScreenplayPrintOptions::Range::kPages));
    mPagesOrScenes->addButton(scenes, static_cast<int>(KVScreenplayPrintOptions::Range::kScenes));
    mPageRange = new QLineEdit(box);
    mPageRange->setObjectName(QStringLiteral("customPageRange"));
    mSceneRange = new QLineEdit(box);
    mSceneRange->setObjectName(QStringLiteral("customSceneRange"));
    mSceneRange->setPlaceholderText(QStringLiteral("e.g. 1-3, 5A"));
    grid->addWidget(pages, 0, 0);
    grid->addWidget(mPageRange, 0, 1);
    grid->addWidget(scenes, 1, 0);
    grid->addWidget(mSceneRange, 1, 1);
    mOddOrEven = MakePopup("oddOrEvenPages", box);
    mOddOrEven->addItems(
        {QStringLiteral("All Pages"), QStringLiteral("Odd Pages"), QStringLiteral("Even Pages")});
    grid->addWidget(mOddOrEven, 2, 1);
    layout()->addWidget(box);

    connect(mPagesOrScenes, &QButtonGroup::idClicked, this, [this](int code) {
        mOptions.SelectRange(static_cast<KVScreenplayPrintOptions::Range>(code));
        RangeChosen(code);
        Refresh();
    });
    connect(mPageRange, &QLineEdit::textEdited, this, [this](const QString& text) {
        mOptions.EditPageRange(text.toStdString());
        Refresh();
    });
    connect(mSceneRange, &QLineEdit::textEdited, this, [this](const QString& text) {
        mOptions.EditSceneRange(text.toStdString());
        Refresh();
    });
    connect(mOddOrEven, &QComboBox::activated, this, [this](int item) {
        mOptions.SetWhichPagesItem(item);
        Refresh();
    });
}

void KMScreenplayPrintAccessory::BuildSwitches() {
    for (const SwitchBox& entry : kSwitchBoxes) {
        auto* box = new QCheckBox(QString::fromLatin1(entry.text), this);
        box->setObjectName(QString::fromLatin1(entry.name));
        layout()->addWidget(box);
        // Refresh walks this list to set the check marks, so a box left out of it would not follow
        // the options.
        mSwitchBoxes.emplace_back(box, entry.which);
        connect(box, &QCheckBox::clicked, this, [this, which = entry.which](bool on) {
            mOptions.Set(which, on);
            Refresh();
        });
    }
}

void KMScreenplayPrintAccessory::BuildRevisionRows() {
    auto* box = new QGroupBox(QStringLiteral("Print Revision Set"), this);
    auto* row = new QHBoxLayout(box);
    mRevisionRadio = new QButtonGroup(box);
    mRevisionRadio->setObjectName(QStringLiteral("revisionRadio"));
    int code = 0;
    // The ids count up from 0 in title order: the first title is choice 0, the second choice 1.
    // Refresh looks the button up by GetRevisionChoice, which has to be one of these ids.
    for (const char* title : KVScreenplayPrintOptions::kRevisionChoiceTitles) {
        auto* radio = new QRadioButton(QString::fromLatin1(title), box);
        mRevisionRadio->addButton(radio, code++);
        row->addWidget(radio);
    }
    mRevisionPopup = MakePopup("revisionPopup", box);
    // The popup is filled once, here, and its row numbers are the items exchanged with the
    // options. Refresh changes the current row but not the list.
    for (const std::string& name : mOptions.GetRevisions()) mRevisionPopup->addItem(ToQt(name));
    row->addWidget(mRevisionPopup, 1);
    layout()->addWidget(box);

    connect(mRevisionRadio, &QButtonGroup::idClicked, this, [this](int chosen) {
        mOptions.ChooseRevisionSet(chosen);
        Refresh();
    });
    connect(mRevisionPopup, &QComboBox::activated, this, [this](int item) {
        mOptions.SetRevisionItem(item);
        Refresh();
    });
}

void KMScreenplayPrintAccessory::BuildCharacterRows() {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Character Sides:"), this));
    mCharacterPopup = MakePopup("characterPopup", this);
    for (const std::string& item : mOptions.GetCharacterItems()) mCharacterPopup->addItem(ToQt(item));
    row->addWidget(mCharacterPopup, 1);
    // QLayout itself has no addLayout, hence the cast; it holds because the constructor installs a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    mTopOfPage = new QCheckBox(QStringLiteral("Print Name at Top of Each Page"), this);
    mTopOfPage->setObjectName(QStringLiteral("topOfPage"));
    layout()->addWidget(mTopOfPage);
    // Being in the list lets Refresh set this check mark with the others; its enabled state is set
    // separately.
    mSwitchBoxes.emplace_back(mTopOfPage, Switch::kNameAtTop);

    connect(mCharacterPopup, &QComboBox::activated, this, [this](int item) {
        mOptions.ChooseCharacterItem(item);
        Refresh();
    });
    connect(mTopOfPage, &QCheckBox::clicked, this, [this](bool on) {
        mOptions.Set(Switch::kNameAtTop, on);
        Refresh();
    });
}

void KMScreenplayPrintAccessory::RangeChosen(int code) {
    if (code == static_cast<int>(KVScreenplayPrintOptions::Range::kPages)) mPageRange->setFocus();
    if (code == static_cast<int>(KVScreenplayPrintOptions::Range::kScenes)) mSceneRange->setFocus();
}

// Ownership passes in two steps: the scroll area takes this widget as its child, and the dialog
// takes the scroll area as a tab. The object therefore has to be created with new, and it is
// deleted along with them.
void KMScreenplayPrintAccessory::AddTo(QPrintDialog& panel) {
    // The tab has a page range of its own, which takes page labels.
    panel.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // The options scroll within their tab, so that the opened options of the dialog need no more
    // height than a small screen has.
    auto* scroller = new QScrollArea;
    // Qt labels an option tab with the window title of its widget, which is now the scroll area,
    // so the title is passed on.
    scroller->setWindowTitle(windowTitle());
    scroller->setFrameShape(QFrame::NoFrame);
    // Without this the tab would keep its own size instead of following the width of the scroll
    // area.
    scroller->setWidgetResizable(true);
    scroller->setWidget(this);
    panel.setOptionTabs({scroller});
}

void KMScreenplayPrintAccessory::Refresh() {
    mPagesOrScenes->button(static_cast<int>(mOptions.GetRange()))->setChecked(true);
    SetTextKeepingCursor(*mPageRange, mOptions.GetPageRange());
    SetTextKeepingCursor(*mSceneRange, mOptions.GetSceneRange());
    mOddOrEven->setCurrentIndex(mOptions.GetWhichPagesItem());
    for (const auto& [box, which] : mSwitchBoxes) box->setChecked(mOptions.Get(which));
    mRevisionRadio->button(mOptions.GetRevisionChoice())->setChecked(true);
    mRevisionPopup->setCurrentIndex(mOptions.GetRevisionItem());
    mRevisionPopup->setEnabled(mOptions.IsRevisionPopupEnabled());
    mCharacterPopup->setCurrentIndex(mOptions.GetCharacterItem());
    mTopOfPage->setEnabled(mOptions.IsNameAtTopEnabled());
}
