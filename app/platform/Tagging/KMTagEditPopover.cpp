/*
 * Builds the tagging popup, fills it from the tag model and turns its buttons, keys and double
 * clicks into calls on the controller. SetSelection comes first, then Populate, since the offered
 * name and the overlapping tags derive from the stored range and text. KMTaggingTables handles
 * selection in the two lists and calls back to UpdateControls. The sorted set of overlapping tags
 * backs the lower table row for row, so the two are rebuilt together after a change. The popup's
 * height is then recalculated from the size of that set.
 */
#include "app/platform/Tagging/KMTagEditPopover.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "Common/Strings/KVString.h"
#include "app/platform/Tagging/KMTagEditController.h"
#include "app/platform/Tagging/KMTagNameStyle.h"
#include "app/platform/Tagging/KMTaggingTables.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"
#include "tagging/Model/KVTagMode.h"

namespace {

constexpr int kWidth = 380;
constexpr int kListHeight = 120;
// The overlapping table's columns: the remove button, "name : category", the tagged text.
constexpr int kDeleterColumn = 0;
constexpr int kLabelColumn = 1;
constexpr int kTextColumn = 2;

// Negative, zero or positive, as operator< below expects.
int CompareNoCase(const std::string& a, const std::string& b) {
    return KVString(a).CompareNoCase(KVString(b));
}

}  // namespace

void KMTagTextField::keyPressEvent(QKeyEvent* event) {
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Handled without calling the base class, so QLineEdit does not emit returnPressed and the
    // popup is not submitted and closed. Key_Enter is the keypad's key.
    if (isReturn && event->modifiers().testFlag(Qt::ShiftModifier)) {
        emit tagAndStay();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Also decides what the set takes as a duplicate. The start and the definition id keep apart tags
// whose names match: "Prop" and "prop" in the same category compare equal by name and are then
// ordered by where they start.
bool KMTagEditPopover::Overlap::operator<(const Overlap& other) const {
    if (const int byName = CompareNoCase(tagName, other.tagName); byName != 0) return byName < 0;
    if (const int byCategory = CompareNoCase(categoryName, other.categoryName); byCategory != 0)
        return byCategory < 0;
    if (range.start != other.range.start) return range.start < other.range.start;
    return definition < other.definition;
}

// Has no parent widget, so the controller's unique_ptr is its sole owner. The widgets made here
// are its children and Qt deletes them with it.
KMTagEditPopover::KMTagEditPopover(KMTagEditController& controller)
    : QFrame(nullptr, Qt::Popup), mController(controller) {
    setObjectName(QStringLiteral("tagEditPopover"));
    setFrameShape(QFrame::StyledPanel);
    mName = new KMTagTextField(this);
    mName->setObjectName(QStringLiteral("tagLabelField"));
    mCategories = new QListWidget(this);
    mCategories->setObjectName(QStringLiteral("catTable"));
    mTags = new QListWidget(this);
    mTags->setObjectName(QStringLiteral("existingDefsTable"));
    for (QListWidget* list : {mCategories, mTags}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setFixedHeight(kListHeight);
    }
    mOverlappingLabel = new QLabel(QString::fromUtf8(kOverlappingTitle), this);
    mOverlapping = new QTableWidget(0, 3, this);
    mOverlapping->setObjectName(QStringLiteral("overlappingDefTable"));
    mOverlapping->horizontalHeader()->hide();
    mOverlapping->verticalHeader()->hide();
    mOverlapping->setShowGrid(false);
    // Rows can be neither selected nor edited; the button in each row is the way to act on it.
    mOverlapping->setSelectionMode(QAbstractItemView::NoSelection);
    mOverlapping->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mOverlapping->horizontalHeader()->setSectionResizeMode(kDeleterColumn, QHeaderView::ResizeToContents);
    mOverlapping->horizontalHeader()->setSectionResizeMode(kLabelColumn, QHeaderView::Stretch);
    mOverlapping->horizontalHeader()->setSectionResizeMode(kTextColumn, QHeaderView::Stretch);
    mRowHeight = mOverlapping->verticalHeader()->defaultSectionSize();
    // Room for exactly one row and 2 pixels more, so that the size hint taken below measures the
    // one-row layout that ExtendOrRetract starts from.
    mOverlapping->setFixedHeight(mRowHeight + 2);
    mTagButton = new QPushButton(QString::fromUtf8(kTagTitle), this);
    mTagButton->setObjectName(QStringLiteral("okBtn"));
    mTagButton->setDefault(true);
    mTagAllButton = new QPushButton(QString::fromUtf8(kTagAllTitle), this);
    mTagAllButton->setObjectName(QStringLiteral("tagAllBtn"));

    auto* lists = new QHBoxLayout;
    lists->addWidget(mCategories);
    lists->addWidget(mTags);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mTagAllButton);
    buttons->addWidget(mTagButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mName);
    layout->addLayout(lists);
    layout->addWidget(mOverlappingLabel);
    layout->addWidget(mOverlapping);
    layout->addLayout(buttons);
    // Keeps the layout from imposing its own size limits on the popup; ExtendOrRetract sets the
    // size.
    layout->setSizeConstraint(QLayout::SetNoConstraint);

    // The size as laid out, with room for one overlapping row.
    mWidth = kWidth;
    // Measured only after every widget is in the layout and while the overlapping table is one row
    // high.
    mLaidOutHeight = sizeHint().height();
    resize(mWidth, mLaidOutHeight);

    // Made after all the controls, because its callback runs UpdateControls, which uses both
    // buttons.
    mTables = std::make_unique<KMTaggingTables>(mController.GetDisplayMgr(), *mCategories, *mTags, *mName,
                                                [this] { UpdateControls(); });
    connect(mTagButton, &QPushButton::clicked, this, [this] { Submit(); });
    connect(mName, &QLineEdit::returnPressed, this, [this] {
        // The field emits returnPressed whatever the state of the Tag button, so the button's
        // condition is checked here.
        if (mTagButton->isEnabled()) Submit();
    });
    connect(mName, &KMTagTextField::tagAndStay, this, [this] { TagAndStay(); });
    connect(mTagAllButton, &QPushButton::clicked, this, [this] { TagAll(); });
    for (QListWidget* list : {mCategories, mTags}) {
        connect(list, &QListWidget::itemDoubleClicked, this,
                [this, list](QListWidgetItem* item) { DoubleClicked(*list, list->row(item)); });
    }
}

// Defined in the source file because the unique_ptr needs the complete KMTaggingTables type to
// delete it.
KMTagEditPopover::~KMTagEditPopover() = default;

QLineEdit& KMTagEditPopover::GetNameField() const {
    return *mName;
}

void KMTagEditPopover::SetSelection(const KVGenericRange<int>& range, const std::string& text) {
    mSelection = range;
    mTargetText = text;
}

KVUUID KMTagEditPopover::SelectedCategoryId() const {
    const int row = mCategories->currentRow();
    // Row 0 is the "All" row, which is no category. The selection is checked too, since clearing
    // it leaves the current row where it was.
    if (row <= 0 || mCategories->selectedItems().isEmpty()) return KVUUID::Nil();
    // Categories start at list row 1, so list row 3 is category 2 in the display manager.
    return mController.GetDisplayMgr().GetCategoryIdAt(row - 1);
}

// The order matters: the category decides which tags are listed, and the list must be filled
// before a tag in it can be matched to the name. Without a script the popup keeps its earlier
// contents.
void KMTagEditPopover::Populate() {
    KVTagDisplayMgr& display = mController.GetDisplayMgr();
    if (!display.GetScript()) return;
    PopulateOverlapping();
    mName->setText(QString::fromStdString(KVTagEditController::OfferedName(mTargetText)));
    const int categoryRow = display.GetSettings().categoryRow;
    mTables->ReloadCategories();
    // Clamped in case there are fewer categories than when the row was remembered: row 6 in a list
    // of 5 rows becomes row 4. Selecting it also runs CategoryChosen in KMTaggingTables, which
    // stores the row actually used.
    KMTaggingTables::SelectRow(std::min(categoryRow, mCategories->count() - 1), *mCategories);
    display.RebuildTagLists();
    mTables->ReloadTags();
    ReloadOverlappingTable();
    // Comes after the last reload of the tags, which would clear the selection made here.
    SelectMatchingTag(mName->text());
    ExtendOrRetract();
    // Setting the name has already triggered an update, but against the old lists; this one sees
    // the final state.
    UpdateControls();
}

// Leaves the name field and the category list alone, so what the writer has typed or chosen
// survives. The selection in the tag list is lost, because that list is refilled.
void KMTagEditPopover::RefreshContents() {
    PopulateOverlapping();
    mTables->ReloadTags();
    ReloadOverlappingTable();
    ExtendOrRetract();
    UpdateControls();
}

void KMTagEditPopover::PopulateOverlapping() {
    // Cleared before the early return, so a missing manager or an unresolved selection leaves no
    // tags from an earlier selection.
    mOverlappingTags.clear();
    const KVTagManager* manager = mController.GetDisplayMgr().GetTagManager();
    if (!manager || mSelection.IsUnresolved()) return;
    for (const KVTagExtent& extent : manager->GetOverlappingDefinitions(mSelection)) {
        const KVTagDefinition* tag = manager->FindDefinition(extent.definitionId);
        const KVTagCategory* category = tag ? manager->FindCategory(tag->GetCategoryId()) : nullptr;
        // An extent whose definition is not found is still listed, with empty names, and so sorts
        // ahead of the named ones.
        mOverlappingTags.insert({extent.definitionId, extent.range, tag ? tag->GetName() : std::string(),
                                 category ? category->GetName() : std::string()});
    }
}

void KMTagEditPopover::ReloadOverlappingTable() {
    mOverlapping->clearContents();
    mOverlapping->setRowCount(0);
    // The table has rows only while tag mode is on.
    if (!KVTagMode::IsOn()) return;
    const KVTagManager* manager = mController.GetDisplayMgr().GetTagManager();
    int row = 0;
    for (const Overlap& overlap : mOverlappingTags) {
        mOverlapping->insertRow(row);
        auto* remove = new QToolButton(mOverlapping);
        remove->setText(QStringLiteral("\u2212"));
        remove->setToolTip(QStringLiteral("Remove this tag from the text"));
        remove->setObjectName(QStringLiteral("deleter%1").arg(row));
        // The button remembers its row, which is also the position in the sorted set. That holds
        // until the next rebuild, which makes new buttons.
        connect(remove, &QToolButton::clicked, this, [this, row] { RemoveOverlapping(row); });
        mOverlapping->setCellWidget(row, kDeleterColumn, remove);
        const KVTagDefinition* tag = manager ? manager->FindDefinition(overlap.definition) : nullptr;
        const QString label =
            tag ? QStringLiteral("%1 : %2").arg(QString::fromStdString(overlap.tagName),
                                                QString::fromStdString(overlap.categoryName))
                : QString();
        auto* labelItem = new QTableWidgetItem(label);
        // A tag is found only through a manager, so the manager is not null here.
        if (tag) KMTagNameStyle::Of(manager->FindCategory(tag->GetCategoryId()), font()).ApplyTo(*labelItem);
        mOverlapping->setItem(row, kLabelColumn, labelItem);
        // The tagged text goes through OfferedName, as the name field's text does.
        mOverlapping->setItem(row, kTextColumn,
                              new QTableWidgetItem(QString::fromStdString(
                                  KVTagEditController::OfferedName(mController.GetTextOf(overlap.range)))));
        ++row;
    }
}

void KMTagEditPopover::ExtendOrRetract() {
    const int count = GetOverlappingCount();
    // The label and the table disappear when nothing overlaps; above the limit the table stops
    // growing and the remaining rows are reached by scrolling.
    const int shown = std::min(count, KVTagEditController::kMostOverlappingRows);
    mOverlappingLabel->setVisible(shown > 0);
    mOverlapping->setVisible(shown > 0);
    // Three rows of 30 pixels give a table 92 pixels high.
    if (shown > 0) mOverlapping->setFixedHeight(mRowHeight * shown + 2);
    // Takes the full count, not the capped one used for the table.
    const int height = KVTagEditController::EditorHeight(mLaidOutHeight, mRowHeight, count);
    setFixedSize(mWidth, height);
}

void KMTagEditPopover::UpdateControls() {
    const bool named = !mName->text().trimmed().isEmpty();
    // Row 0 is "All", and a tag has to go into a definite category. A name made only of spaces
    // counts as no name.
    const bool categoryChosen = mController.GetDisplayMgr().GetSettings().categoryRow != 0;
    mTagButton->setEnabled(named && categoryChosen);
    // Counted in UTF-16 units to match GetTextLength. The string's byte count would differ: a
    // character outside the basic plane takes four bytes in UTF-8 but two units here.
    const std::size_t targetLength = KVString(mTargetText).ToUTF16().size();
    // Tag All needs everything that Tag needs, and also a target length that AllowsTagAll accepts
    // for this text.
    mTagAllButton->setEnabled(mTagButton->isEnabled() &&
                              KVTagEditController::AllowsTagAll(targetLength, mController.GetTextLength()));
}

// Highlights the first tag whose whole name equals the given one, ignoring case. Under "All" it
// leaves nothing selected.
void KMTagEditPopover::SelectMatchingTag(const QString& name) {
    mTags->clearSelection();
    if (mController.GetDisplayMgr().GetSettings().categoryRow == 0) return;
    for (int row = 0; row < mTags->count(); ++row) {
        if (mTags->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
            // With signals blocked, TagChosen does not run and so cannot replace the name: an
            // offered "GUN" stays as it is although the matching tag is called "Gun".
            const QSignalBlocker blocker(mTags);
            mTags->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

void KMTagEditPopover::Submit() {
    // The name and category are read before hiding, because hideEvent moves the focus and other
    // code may react to that.
    const std::string name = mName->text().toStdString();
    const KVUUID category = SelectedCategoryId();
    hide();
    mController.TagSelection(mSelection, name, category);
}

bool KMTagEditPopover::TagAndStay() {
    // On failure the popup is left as it was; the overlapping tags are read again only after a
    // successful edit.
    if (!mController.TagSelection(mSelection, mName->text().toStdString(), SelectedCategoryId()))
        return false;
    RefreshContents();
    return true;
}

void KMTagEditPopover::TagAll() {
    // The target is the selected text, not the name, so every "revolver" can be tagged under the
    // name "Gun". The popup stays open.
    mController.TagAll(mName->text().toStdString(), SelectedCategoryId(), mTargetText);
}

void KMTagEditPopover::RemoveOverlapping(int row) {
    if (row < 0 || row >= GetOverlappingCount()) return;
    // Copied because rebuilding the overlapping tags clears the set, and DeleteTag receives
    // references to the range and id.
    const Overlap overlap = *std::next(mOverlappingTags.begin(), row);
    mController.DeleteTag(overlap.range, overlap.definition);
    RefreshContents();
}

void KMTagEditPopover::DoubleClicked(QListWidget& list, int row) {
    // A row of -1 means the item is not in the list.
    if (row < 0) {
        list.clearSelection();
        return;
    }
    // Selecting comes first because it puts a tag's name in the field or changes the category, and
    // TagAndStay reads both from the controls.
    KMTaggingTables::SelectRow(row, list);
    TagAndStay();
}

void KMTagEditPopover::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    // Runs however the popup closes: by Submit, by EndEdit or by a click outside. The view may be
    // gone by then, hence the check.
    if (QWidget* view = mController.GetTextView()) view->setFocus(Qt::PopupFocusReason);
}
