/*
 * Builds and runs the dialogs that edit a category, edit a tag with its links, and name a tag for
 * scenes. The category and tag dialogs fill their fields from the shared tag display manager, and
 * their accept() hands the values to the pane's model, closing only when the model returns true.
 * The links popup writes straight into the tag dialog's set of links, which reaches the model only
 * on OK. The scene dialog changes no tag itself: it keeps the name and row for its caller to read
 * after closing.
 */
#include "app/platform/Tagging/KMTagDialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/Tagging/KMTagNameStyle.h"
#include "app/platform/Tagging/KMTaggingTables.h"
#include "platform/Graphics/KMColor.h"
#include "platform/UI/KMClearButtonOnFirstText.h"
#include "platform/UI/KMDialogTitle.h"
#include "tagging/Display/KVNavTagsController.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"

namespace {

// The style bits combine by OR, so bold with underline is 1 | 4 = 5. The category dialog both
// reads and writes styles with these values.
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;

// White as a highlight means no highlight.
bool IsWhite(const QColor& color) {
    return KMColor::FromQColor(color) == KVColor(0xFFFF, 0xFFFF, 0xFFFF);
}

// Hands the accepting button back through ok so that the dialog can enable and disable it; the
// caller places the returned box in its layout. Since accept() is virtual, the connection made
// here runs the dialog's own override, which may refuse to close.
QDialogButtonBox* MakeButtons(QDialog& dialog, const QString& okTitle, QPushButton*& ok) {
    auto* buttons = new QDialogButtonBox(&dialog);
    ok = buttons->addButton(okTitle, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okBtn"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

// ---- colour well ----

KMColorWellButton::KMColorWellButton(const QColor& color, QWidget* parent) : QWidget(parent), mColor(color) {
    setCursor(Qt::PointingHandCursor);
}

void KMColorWellButton::SetColor(const QColor& color) {
    mColor = color;
    update();
}

void KMColorWellButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(mColor);
    // The one-pixel outline extends one pixel past the rectangle's width and height, so the right
    // and bottom give up three pixels where the left and top give up two. At 44 by 22 the
    // rectangle is 39 by 17 and the margin comes out as two pixels on every side.
    painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

void KMColorWellButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QColor chosen = QColorDialog::getColor(mColor, this);
    // Cancelling the colour dialog returns an invalid colour, which leaves the present one in
    // place.
    if (chosen.isValid()) SetColor(chosen);
}

// ---- category ----

KMTagCategoryDialog::KMTagCategoryDialog(KVNavTagsController& model, int categoryIndex, QWidget* parent)
    : QDialog(parent), mModel(model), mIndex(categoryIndex) {
    KMDialogTitle::Give(*this);
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("nameField"));
    mBold = new QCheckBox(QStringLiteral("Bold"), this);
    mItalic = new QCheckBox(QStringLiteral("Italic"), this);
    mUnderline = new QCheckBox(QStringLiteral("Underline"), this);
    mTextColor = new KMColorWellButton(Qt::black, this);
    mHighlight = new KMColorWellButton(Qt::white, this);
    auto* styles = new QHBoxLayout;
    styles->addWidget(mBold);
    styles->addWidget(mItalic);
    styles->addWidget(mUnderline);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), mName);
    form->addRow(QStringLiteral("Style:"), styles);
    form->addRow(QStringLiteral("Text colour:"), mTextColor);
    form->addRow(QStringLiteral("Highlight:"), mHighlight);
    const bool isNew = categoryIndex < 0;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeButtons(*this, isNew ? QStringLiteral("Add") : QStringLiteral("OK"), mOK));
    setWindowTitle(isNew ? QStringLiteral("New Category") : QStringLiteral("Edit Category"));
    mOK->setEnabled(false);
    const KVTagDisplayMgr* display = KVNavTagsController::GetTagDisplayMgr();
    // Stays null for a new category, without a display manager, or when the index yields no
    // category; the fields then keep their defaults and OK waits for a name.
    if (const KVTagCategory* category = !isNew && display ? display->GetCategoryAt(categoryIndex) : nullptr) {
        mName->setText(QString::fromStdString(category->GetName()));
        if (const KVFontDesc* format = category->GetFormat()) {
            // Only bits marked valid count as set: a style of 5 with valid styles of 1 gives 1, so
            // Bold is checked and Underline is not.
            const int bits = format->GetStyle() & format->GetValidStyles();
            mBold->setChecked((bits & kBold) != 0);
            mItalic->setChecked((bits & kItalic) != 0);
            mUnderline->setChecked((bits & kUnderline) != 0);
            // A colour that the format doesn't set leaves its well at the starting value, black
            // for text and white for the highlight.
            if (format->IsTextColorValid()) mTextColor->SetColor(KMColor::ToQColor(format->GetTextColor()));
            if (format->IsBackgroundColorValid())
                mHighlight->SetColor(KMColor::ToQColor(format->GetBackgroundColor()));
        }
        mOK->setEnabled(true);
    }
    // Connected after the name was filled in, so that first setText doesn't reach this handler and
    // OK had to be enabled directly above.
    connect(mName, &QLineEdit::textChanged, this,
            [this](const QString& text) { mOK->setEnabled(!text.isEmpty()); });
}

// The text colour is set even when it is still the default black. A white highlight is left out of
// the format, which shows as white again when the category is next opened. Bold and underline
// checked together give style 5.
KVFontDesc KMTagCategoryDialog::MakeFormat() const {
    KVFontDesc format;
    format.SetTextColor(KMColor::FromQColor(mTextColor->GetColor()));
    if (!IsWhite(mHighlight->GetColor()))
        format.SetBackgroundColor(KMColor::FromQColor(mHighlight->GetColor()));
    format.SetStyle((mBold->isChecked() ? kBold : 0) | (mItalic->isChecked() ? kItalic : 0) |
                    (mUnderline->isChecked() ? kUnderline : 0));
    return format;
}

void KMTagCategoryDialog::accept() {
    const std::string name = mName->text().toStdString();
    const bool accepted = mIndex < 0 ? mModel.AddCategory(name, MakeFormat(), nullptr)
                                     : mModel.EditCategory(mIndex, name, MakeFormat());
    // On refusal the base accept() isn't called, so the dialog stays open with its fields
    // untouched.
    if (accepted) QDialog::accept();
}

// ---- links popup ----

KMTagLinksPopup::KMTagLinksPopup(KMTagDefinitionDialog& dialog)
    : QFrame(&dialog, Qt::Popup), mDialog(dialog) {
    setFrameShape(QFrame::StyledPanel);
    mSearch = new QLineEdit(this);
    mSearch->setObjectName(QStringLiteral("searchBox"));
    mSearch->setPlaceholderText(QStringLiteral("Search"));
    KMClearButtonOnFirstText::Install(*mSearch);
    mList = new QListWidget(this);
    mList->setObjectName(QStringLiteral("addLinksTable"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mSearch);
    layout->addWidget(mList);
    resize(260, 300);
    connect(mSearch, &QLineEdit::textChanged, this, [this](const QString& text) { Filter(text); });
    connect(mList, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        // Filter() sets check states while it builds rows, and that emits this signal too; without
        // the flag, filling the list would edit the links and rebuild the dialog's list for each
        // row.
        if (mFilling) return;
        const int row = mList->row(item);
        // The row is the index into mListed, which holds the id behind each visible name.
        if (row < 0 || row >= static_cast<int>(mListed.size())) return;
        if (item->checkState() == Qt::Checked)
            mDialog.GetLinksToAdd().insert(mListed[static_cast<std::size_t>(row)]);
        else
            mDialog.GetLinksToAdd().erase(mListed[static_cast<std::size_t>(row)]);
        mDialog.UpdateLinks();
    });
}

// Rebuilds the rows and mListed together, so that row i always stands for mListed[i]; a check box
// changed later finds its tag by that index. Without a display manager or tag manager the list is
// left empty.
void KMTagLinksPopup::Filter(const QString& search) {
    mFilling = true;
    mListed.clear();
    mList->clear();
    const KVTagDisplayMgr* display = mDialog.GetDisplayMgr();
    const KVTagManager* manager = display ? display->GetTagManager() : nullptr;
    for (int i = 0; manager && i < display->GetTagListSize(0); ++i) {
        const KVTagDefinition* tag = display->GetTagAt(i, 0);
        // The edited tag is left out, so it can't be linked to itself here.
        if (tag->GetId() == mDialog.GetTag()) continue;
        const QString name = QString::fromStdString(tag->GetName());
        // Matches anywhere in the name: "car" keeps both "Carpet" and "Scarf". An empty search
        // keeps every name.
        if (!search.isEmpty() && !name.contains(search, Qt::CaseInsensitive)) continue;
        mListed.push_back(tag->GetId());
        auto* item = new QListWidgetItem(name, mList);
        KMTagNameStyle::Of(manager->FindCategory(tag->GetCategoryId()), mList->font()).ApplyTo(*item);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The check state comes from the dialog's set and not from the old rows, so a tag that is
        // checked, filtered out and listed again is still checked.
        item->setCheckState(mDialog.GetLinksToAdd().count(tag->GetId()) ? Qt::Checked : Qt::Unchecked);
    }
    mFilling = false;
}

// ---- tag ----

KMTagDefinitionDialog::KMTagDefinitionDialog(KVNavTagsController& model, const KVUUID& tag, QWidget* parent)
    : QDialog(parent), mModel(model), mTag(tag) {
    KMDialogTitle::Give(*this);
    setWindowTitle(QStringLiteral("Edit Tag"));
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("labelField"));
    mCategory = new QComboBox(this);
    mCategory->setObjectName(QStringLiteral("categoryChooser"));
    mLinked = new QListWidget(this);
    mLinked->setObjectName(QStringLiteral("linkedDefTable"));
    mAddLink = new QPushButton(QStringLiteral("Links\u2026"), this);
    mAddLink->setObjectName(QStringLiteral("addLinkBtn"));
    mAddLink->setToolTip(QStringLiteral("Choose the tags linked to this tag"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name:"), mName);
    form->addRow(QStringLiteral("Category:"), mCategory);
    form->addRow(QStringLiteral("Linked tags:"), mLinked);
    form->addRow(QString(), mAddLink);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(MakeButtons(*this, QStringLiteral("OK"), mOK));

    const KVTagDisplayMgr* display = GetDisplayMgr();
    const KVTagManager* manager = display ? display->GetTagManager() : nullptr;
    const KVTagDefinition* definition = manager ? manager->FindDefinition(tag) : nullptr;
    if (definition) {
        // A copy, so links changed in the popup don't touch the tag until accept() passes them to
        // the model.
        mLinks = definition->GetLinks();
        mName->setText(QString::fromStdString(definition->GetName()));
    }
    // Categories are added in the display manager's order without skipping one, because accept()
    // turns the chooser's index back into a category id.
    for (int i = 0; display && i < display->GetCategoryCount(); ++i) {
        const KVTagCategory* category = display->GetCategoryAt(i);
        mCategory->addItem(QString::fromStdString(category->GetName()));
        const KMTagNameStyle style = KMTagNameStyle::Of(category, mCategory->font());
        mCategory->setItemData(i, style.font, Qt::FontRole);
        // A brush without a style means the category sets no such colour; leaving the role unset
        // keeps the chooser's normal colours.
        if (style.foreground.style() != Qt::NoBrush)
            mCategory->setItemData(i, style.foreground, Qt::ForegroundRole);
        if (style.background.style() != Qt::NoBrush)
            mCategory->setItemData(i, style.background, Qt::BackgroundRole);
        if (definition && category->GetId() == definition->GetCategoryId()) mCategory->setCurrentIndex(i);
    }
    mOK->setEnabled(!mName->text().isEmpty());
    // The popup is also a Qt child of this dialog. The unique_ptr destroys it first, which removes
    // it from the dialog's children before QObject deletes those that remain.
    mLinksPopup = std::make_unique<KMTagLinksPopup>(*this);
    UpdateLinks();
    connect(mName, &QLineEdit::textChanged, this,
            [this](const QString& text) { mOK->setEnabled(!text.isEmpty()); });
    connect(mAddLink, &QPushButton::clicked, this, [this] { ShowLinksPopup(); });
}

KVTagDisplayMgr* KMTagDefinitionDialog::GetDisplayMgr() const {
    return KVNavTagsController::GetTagDisplayMgr();
}

// Rebuilds the visible list from mLinks; the constructor calls it once and the popup after each
// check or uncheck.
void KMTagDefinitionDialog::UpdateLinks() {
    mLinked->clear();
    const KVTagDisplayMgr* display = GetDisplayMgr();
    const KVTagManager* manager = display ? display->GetTagManager() : nullptr;
    if (!manager) return;
    for (const KVUUID& id : mLinks) {
        const KVTagDefinition* linked = manager->FindDefinition(id);
        const KVTagCategory* category = linked ? manager->FindCategory(linked->GetCategoryId()) : nullptr;
        // Covers both a link whose tag isn't found and a tag whose category isn't found. Such an
        // id is only missing from the list: it stays in mLinks and is passed on with the rest on
        // OK.
        if (!category) continue;
        auto* item = new QListWidgetItem(QString::fromStdString(linked->GetName()), mLinked);
        KMTagNameStyle::Of(category, mLinked->font()).ApplyTo(*item);
        item->setIcon(KMTagNameStyle::LinkIconOf(*manager, *linked));
        if (!linked->GetLinks().empty())
            item->setToolTip(QString::fromStdString(manager->GetLinkedTagsText(*linked)));
    }
}

void KMTagDefinitionDialog::ShowLinksPopup() {
    // The popup's constructor adds no rows, so they are filled on each opening, using the search
    // text left from the last time.
    mLinksPopup->Filter(mLinksPopup->GetSearchField().text());
    mLinksPopup->move(mAddLink->mapToGlobal(QPoint(mAddLink->width() + 4, 0)));
    mLinksPopup->show();
    mLinksPopup->GetSearchField().setFocus();
}

void KMTagDefinitionDialog::accept() {
    const KVTagDisplayMgr* display = GetDisplayMgr();
    const KVTagManager* manager = display ? display->GetTagManager() : nullptr;
    // Looked up afresh by id instead of keeping the constructor's pointer; if the tag is no longer
    // found, nothing is saved and the dialog stays open.
    const KVTagDefinition* definition = manager ? manager->FindDefinition(mTag) : nullptr;
    if (!definition) return;
    KVUUID category = display->GetCategoryIdAt(mCategory->currentIndex());
    // When the chooser's index gives a nil id, the tag keeps the category it has.
    if (category.is_nil()) category = definition->GetCategoryId();
    if (mModel.EditTag(mTag, mName->text().toStdString(), category, mLinks)) QDialog::accept();
}

// ---- scene tag ----

KMTagSceneDialog::KMTagSceneDialog(KVTagDisplayMgr& displayMgr, const std::vector<KVScene>& scenes,
                                   QWidget* parent)
    : QDialog(parent), mDisplayMgr(displayMgr) {
    KMDialogTitle::Give(*this);
    setWindowTitle(QStringLiteral("Tag Scene"));
    QString heading;
    // With no scenes the heading stays empty.
    if (scenes.size() == 1)
        heading = QString::fromStdString(scenes.front().GetNumberedHeading());
    else if (scenes.size() > 1)
        heading = QString::fromUtf8(KVNavTagsController::kSeveralScenesText);
    mHeading = new QLabel(heading, this);
    mHeading->setObjectName(QStringLiteral("sceneHeading"));
    mCategories = new QListWidget(this);
    mCategories->setObjectName(QStringLiteral("catTable"));
    mTags = new QListWidget(this);
    mTags->setObjectName(QStringLiteral("existingDefsTable"));
    mName = new QLineEdit(this);
    mName->setObjectName(QStringLiteral("tagLabelField"));
    auto* lists = new QHBoxLayout;
    lists->addWidget(mCategories);
    lists->addWidget(mTags);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mHeading);
    layout->addLayout(lists);
    layout->addWidget(mName);
    layout->addWidget(MakeButtons(*this, QStringLiteral("Tag"), mOK));
    // Created after the lists, the name field and the OK button, since it takes references to the
    // first three and its callback uses the button.
    mTables = std::make_unique<KMTaggingTables>(mDisplayMgr, *mCategories, *mTags, *mName,
                                                [this] { UpdateControls(); });
    mTables->ReloadCategories();
    const int row = mDisplayMgr.GetSettings().categoryRow;
    // The rows must be loaded before this, as their count limits the remembered row: row 5 in a
    // list of 4 becomes row 3.
    KMTaggingTables::SelectRow(std::min(row, mCategories->count() - 1), *mCategories);
    // The tag lists are rebuilt after the category is selected and before the tags are loaded from
    // them.
    mDisplayMgr.RebuildTagLists();
    mTables->ReloadTags();
    UpdateControls();
}

// Defined here, where KMTaggingTables is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
KMTagSceneDialog::~KMTagSceneDialog() = default;

void KMTagSceneDialog::UpdateControls() {
    // A name of spaces alone counts as empty. Row 0 is "All", which is no category a tag could be
    // given. The row is read from the display manager's settings, not from the list widget.
    mOK->setEnabled(!mName->text().trimmed().isEmpty() && mDisplayMgr.GetSettings().categoryRow != 0);
}

void KMTagSceneDialog::accept() {
    mLabel = mName->text().toStdString();
    // A list without a current row reports -1, which is stored as 0.
    mCategoryRow = std::max(mCategories->currentRow(), 0);
    QDialog::accept();
}
