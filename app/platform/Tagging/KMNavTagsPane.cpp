/*
 * Shows a script's tags in three tables side by side: categories, scene tags and script tags. The
 * display manager holds the lists and the chosen rows; the pane copies the lists into the tables
 * and records the user's selections as settings. Choosing a category rebuilds both tag lists,
 * while choosing a tag only stores its row. mReloading is raised while the pane itself refills
 * tables or restores rows, so that those selection changes are not taken for the user's. Edits and
 * followed notifications come back through the model's Refresh, which updates the buttons and
 * refills the tables.
 */
#include "app/platform/Tagging/KMNavTagsPane.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <utility>

#include "Common/Core/KVUsageAnalytics.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Text/KVRangeSpec.h"
#include "app/platform/Tagging/KMTagDialogs.h"
#include "app/platform/Tagging/KMTagNameStyle.h"
#include "script/Script/KVScript.h"
#include "tagging/Display/KVTagDisplayMgr.h"
#include "tagging/Edit/KVTagEditController.h"
#include "tagging/Manager/KVTagManager.h"
#include "tagging/Model/KVTagCategory.h"
#include "tagging/Model/KVTagDefinition.h"
#include "tagging/Model/KVTagMode.h"

namespace {

// Holds the one chooser shared by all controllers; it starts empty, which means the file dialog is
// used.
KMNavTagsController::FileChooser& InstalledChooser() {
    static KMNavTagsController::FileChooser chooser;
    return chooser;
}

QTableWidget* MakeTable(QWidget* parent, const char* name, const QString& title, const QString& headerTip) {
    auto* table = new QTableWidget(0, 1, parent);
    table->setObjectName(QString::fromUtf8(name));
    table->setHorizontalHeaderItem(0, new QTableWidgetItem(title));
    table->horizontalHeaderItem(0)->setToolTip(headerTip);
    table->horizontalHeader()->setStretchLastSection(true);
    // The import and the tag list menu start from sectionPressed, which a header emits only while
    // its sections are clickable.
    table->horizontalHeader()->setSectionsClickable(true);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Row numbers double as list indexes, so a table that sorted itself would edit or delete the
    // wrong entry.
    table->setSortingEnabled(false);
    table->setShowGrid(false);
    return table;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(tip);
    return button;
}

// The tables allow one selected row at a time, so the top of the first range is that row; -1 means
// none.
int SelectedRow(const QTableWidget& table) {
    const QList<QTableWidgetSelectionRange> ranges = table.selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

// The tag edit controller tags scenes through their heading paragraphs.
class SceneTagger : public KVTagEditController {
public:
    using KVTagEditController::KVTagEditController;
    // No text view stands behind this tagger, so it reports nothing shown, opens no edit and has
    // nothing to redraw.
    bool IsSpellingPanelShown() override { return false; }
    bool BeginEdit(const KVGenericRange<int>&) override { return false; }
    void EndEdit() override {}
    bool IsShown() override { return false; }
    void Refresh() override {}
};

}  // namespace

// ---- the model's platform half ----

void KMNavTagsController::SetHeadingEnabled(bool enabled) {
    mPane.GetHeading().setEnabled(enabled);
}

// The tool tip repeats the heading so that a text wider than the field can still be read in full.
void KMNavTagsController::SetHeadingText(const std::string& text) {
    mPane.GetHeading().setText(QString::fromStdString(text));
    mPane.GetHeading().setToolTip(QString::fromStdString(text));
}

// The pane's own tables are reloaded before the other observers hear of the change.
void KMNavTagsController::TagDataChanged() {
    mPane.ReloadTables();
    KVNotificationCenter::GetInstance().PostNotification(kTagManagerDataChanged);
}

KVFileSpec KMNavTagsController::ChooseImportFile() {
    // Works on a copy, so a chooser that installs another one while it runs does not destroy
    // itself.
    if (const FileChooser chooser = InstalledChooser()) return chooser();
    const QString file = QFileDialog::getOpenFileName(&mPane, QStringLiteral("Choose File"), QString(),
                                                      QStringLiteral("Korvel documents (*.kvx *.kvxt)"));
    // A cancelled dialog gives an empty file spec.
    return file.isEmpty() ? KVFileSpec() : KVFileSpec(file.toStdString());
}

// Returns the chooser that was installed before, so a caller can put it back; an empty one brings
// the file dialog back.
KMNavTagsController::FileChooser KMNavTagsController::SetFileChooser(FileChooser chooser) {
    return std::exchange(InstalledChooser(), std::move(chooser));
}

// The display manager's rows count first; the rows selected in the tables stand in only when there
// is no display manager.
KVNavTagCtlrSettings KMNavTagsController::GetSettings() const {
    if (const KVTagDisplayMgr* display = GetTagDisplayMgr()) return display->GetSettings();
    return mPane.GetSelectedRows();
}

void KMNavTagsController::ApplySettings(const KVNavTagCtlrSettings& settings) {
    mPane.ApplySettings(settings);
}

// The base class refreshes first, so the buttons and tables are drawn from the model's new state.
void KMNavTagsController::Refresh() {
    KVNavTagsController::Refresh();
    mPane.UpdateControls();
    mPane.ReloadTables();
}

// ---- the pane ----

KMNavTagsPane::KMNavTagsPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("tagsView"));
    mHeading = new QLineEdit(this);
    mHeading->setObjectName(QStringLiteral("headingTextField"));
    mHeading->setReadOnly(true);
    mHeading->setFrame(false);
    mCategories =
        MakeTable(this, "catTable", QString::fromUtf8(kCategoriesTitle) + QStringLiteral("  \u21E9"),
                  QString::fromUtf8(kImportToolTip));
    mSceneTags =
        MakeTable(this, "sceneDefsTable", QString::fromStdString(KVNavTagsController::GetSceneTagListTitle()),
                  QString::fromUtf8(kSceneTagsToolTip));
    mScriptTags = MakeTable(this, "scriptDefsTable", QString(), QString::fromUtf8(kScriptTagsToolTip));

    mAddCategory = MakeButton(this, "addCategoryBttn", QStringLiteral("+"), QStringLiteral("Add a category"));
    mDeleteCategory = MakeButton(this, "deleteCategoryBttn", QStringLiteral("\u2212"),
                                 QStringLiteral("Delete the selected category"));
    mCategoryUp =
        MakeButton(this, "reorderCatUp", QStringLiteral("\u25B2"), QStringLiteral("Move the category up"));
    mCategoryDown = MakeButton(this, "reorderCatDown", QStringLiteral("\u25BC"),
                               QStringLiteral("Move the category down"));
    // The tool tip stays empty here because UpdateControls picks it along with the button's state.
    mAddSceneTag = MakeButton(this, "addSceneDefinitionBttn", QStringLiteral("+"), QString());
    mDeleteSceneTag = MakeButton(this, "deleteSceneDefinitionBttn", QStringLiteral("\u2212"),
                                 QStringLiteral("Delete the selected tag from the scene or the script"));
    mDeleteScriptTag = MakeButton(this, "deleteScriptDefinitionBttn", QStringLiteral("\u2212"),
                                  QStringLiteral("Delete the selected tag from the scene or the script"));

    // Stacks a table over its row of buttons. The layout moves them from the pane to the box,
    // which the splitter then takes over; the stretch keeps the buttons to the left.
    const auto column = [this](QTableWidget* table, std::initializer_list<QPushButton*> buttons) {
        auto* box = new QWidget(this);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(table);
        auto* row = new QHBoxLayout;
        for (QPushButton* button : buttons) row->addWidget(button);
        row->addStretch();
        layout->addLayout(row);
        return box;
    };
    mSplitter = new QSplitter(Qt::Horizontal, this);
    mSplitter->setObjectName(QStringLiteral("splitView"));
    mSplitter->addWidget(column(mCategories, {mAddCategory, mDeleteCategory, mCategoryUp, mCategoryDown}));
    mSplitter->addWidget(column(mSceneTags, {mAddSceneTag, mDeleteSceneTag}));
    mSplitter->addWidget(column(mScriptTags, {mDeleteScriptTag}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mHeading);
    layout->addWidget(mSplitter);
    // With no saved state the value is empty, and restoreState then leaves the splitter as it is.
    mSplitter->restoreState(QSettings().value(QString::fromUtf8(kSplitterKey)).toByteArray());
    connect(mSplitter, &QSplitter::splitterMoved, this,
            [this] { QSettings().setValue(QString::fromUtf8(kSplitterKey), mSplitter->saveState()); });

    // The model has to exist before the signals are connected, since their handlers use it without
    // a check.
    mModel = std::make_unique<KMNavTagsController>(*this);
    for (QTableWidget* table : {mCategories, mSceneTags, mScriptTags})
        connect(table, &QTableWidget::itemSelectionChanged, this, [this, table] {
            // Selections made by the pane's own reloads are skipped; handling them would overwrite
            // the stored rows with the passing empty selection.
            if (!mReloading) SelectionChanged(*table);
        });
    connect(mCategories->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this] { CategoriesHeaderClicked(); });
    connect(mScriptTags->horizontalHeader(), &QHeaderView::sectionPressed, this,
            [this] { ScriptTagsHeaderClicked(); });
    connect(mCategories, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { EditCategory(row); });
    connect(mSceneTags, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { EditTag(*mSceneTags, row); });
    connect(mScriptTags, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { EditTag(*mScriptTags, row); });
    connect(mAddCategory, &QPushButton::clicked, this, [this] { AddCategory(); });
    connect(mDeleteCategory, &QPushButton::clicked, this, [this] { mModel->DeleteCategory(); });
    connect(mCategoryUp, &QPushButton::clicked, this, [this] { mModel->ReorderCategory(true); });
    connect(mCategoryDown, &QPushButton::clicked, this, [this] { mModel->ReorderCategory(false); });
    connect(mAddSceneTag, &QPushButton::clicked, this, [this] { AddSceneTag(); });
    connect(mDeleteSceneTag, &QPushButton::clicked, this, [this] { mModel->DeleteTag(true); });
    connect(mDeleteScriptTag, &QPushButton::clicked, this, [this] { mModel->DeleteTag(false); });

    // The tables must be filled before the settings are applied, because SelectRow ignores a row
    // that a table does not have yet.
    mModel->Refresh();
    ApplySettings(mModel->GetSettings());
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.AddObserverWithHandler(mModel.get(), KVTagMode::kTagModeChanged, nullptr,
                                  [this](const KVNotification&) { UpdateControls(); });
    // Tags added, undone or redone and the caret moved to another scene show while the pane is up.
    for (const char* name : kFollowedNames)
        center.AddObserverWithHandler(&mFollower, name, nullptr, [this](const KVNotification&) {
            // A notice that arrives in the middle of a reload is dropped, so the tables are not
            // refilled from inside their own refill.
            if (!mReloading) mModel->Refresh();
        });
    mModel->Subscribe();
}

KMNavTagsPane::~KMNavTagsPane() {
    // The handlers registered under both observers capture the pane, so they are removed while the
    // pane and its model still exist.
    KVNotificationCenter::GetInstance().RemoveObserver(&mFollower);
    KVNotificationCenter::GetInstance().RemoveObserver(mModel.get());
}

KVNavTagCtlrSettings KMNavTagsPane::GetSelectedRows() const {
    return {SelectedRow(*mCategories), SelectedRow(*mSceneTags), SelectedRow(*mScriptTags)};
}

// Selects and scrolls to a row, or leaves the table alone when the row is out of range, which
// covers both the -1 for no selection and a stored row past a shorter list. Unless mReloading is
// set, the change runs SelectionChanged.
void KMNavTagsPane::SelectRow(int row, QTableWidget& table) {
    if (row < 0 || row >= table.rowCount()) return;
    table.selectRow(row);
    table.scrollToItem(table.item(row, 0));
}

void KMNavTagsPane::ApplySettings(const KVNavTagCtlrSettings& settings) {
    // These rows come from the settings, so SelectionChanged must not run: a category selection
    // would reset both tag rows to -1 before they were restored.
    mReloading = true;
    SelectRow(settings.categoryRow, *mCategories);
    SelectRow(settings.sceneTagRow, *mSceneTags);
    SelectRow(settings.scriptTagRow, *mScriptTags);
    mReloading = false;
    // SelectionChanged was held back, so the buttons are updated here.
    UpdateControls();
}

// The two halves run one after the other because each lowers mReloading at its end; the flag does
// not count, so a reload nested in another would end the protection early.
void KMNavTagsPane::ReloadTables() {
    ReloadCategories();
    ReloadTagTables();
}

void KMNavTagsPane::ReloadCategories() {
    const KVTagDisplayMgr* display = KVNavTagsController::GetTagDisplayMgr();
    // Read before the rows go, since emptying the table drops the selection.
    const int selected = SelectedRow(*mCategories);
    mReloading = true;
    mCategories->setRowCount(0);
    // A script without categories shows no rows at all, not a lone "All".
    const int count = display && mModel->GetActiveScript() && display->GetCategoryCount() > 0
                          ? display->GetCategoryCount() + 1
                          : 0;
    // Row 0 is "All", so every category sits one row below its index: 3 categories make 4 rows,
    // and row 2 shows category 1.
    mCategories->setRowCount(count);
    for (int row = 0; row < count; ++row) {
        if (row == 0) {
            mCategories->setItem(0, 0, new QTableWidgetItem(QStringLiteral("All")));
            continue;
        }
        const KVTagCategory* category = display->GetCategoryAt(row - 1);
        // A list not rebuilt since a category went keeps its row, empty, until it is.
        auto* item = new QTableWidgetItem(category ? QString::fromStdString(category->GetName()) : QString());
        KMTagNameStyle::Of(category, mCategories->font()).ApplyTo(*item);
        mCategories->setItem(row, 0, item);
    }
    // The selection comes back by row number, not by name. After a deletion it falls on the
    // category that moved up, or on none when the last row went.
    SelectRow(selected, *mCategories);
    mReloading = false;
}

void KMNavTagsPane::FillTagTable(QTableWidget& table, int count,
                                 const std::function<const KVTagDefinition*(int)>& tagAt) {
    // Fills either tag table; the caller supplies the count and the lookup and keeps mReloading
    // raised, because clearing and reselecting rows both change the selection.
    const KVTagDisplayMgr* display = KVNavTagsController::GetTagDisplayMgr();
    const KVTagManager* manager = display ? display->GetTagManager() : nullptr;
    const int selected = SelectedRow(table);
    // Going through zero rows deletes the old items; otherwise a row skipped below for want of a
    // tag would go on showing its former text.
    table.setRowCount(0);
    table.setRowCount(manager ? count : 0);
    for (int row = 0; manager && row < count; ++row) {
        const KVTagDefinition* tag = tagAt(row);
        if (!tag) continue;
        auto* item = new QTableWidgetItem(QString::fromStdString(tag->GetName()));
        // A tag takes its look from its category, found by id.
        KMTagNameStyle::Of(manager->FindCategory(tag->GetCategoryId()), table.font()).ApplyTo(*item);
        item->setIcon(KMTagNameStyle::LinkIconOf(*manager, *tag));
        if (!tag->GetLinks().empty())
            item->setToolTip(QString::fromStdString(manager->GetLinkedTagsText(*tag)));
        table.setItem(row, 0, item);
    }
    SelectRow(selected, table);
}

void KMNavTagsPane::ReloadTagTables() {
    mReloading = true;
    FillTagTable(*mSceneTags, mModel->GetSceneTagCount(),
                 [this](int row) { return mModel->GetSceneTag(row); });
    FillTagTable(*mScriptTags, mModel->GetScriptTagCount(),
                 [this](int row) { return mModel->GetScriptTag(row); });
    // The title follows the list chosen in the header menu, so it is set again at each reload.
    mScriptTags->horizontalHeaderItem(0)->setText(
        QString::fromStdString(KVNavTagsController::GetScriptTagListTitle()) + QStringLiteral("  \u25BE"));
    mSceneTags->horizontalHeaderItem(0)->setText(
        QString::fromStdString(KVNavTagsController::GetSceneTagListTitle()));
    mReloading = false;
}

void KMNavTagsPane::SelectionChanged(QTableWidget& table) {
    KVTagDisplayMgr* display = KVNavTagsController::GetTagDisplayMgr();
    if (!display) return;
    // Starts from the stored settings, so that choosing a tag in one table keeps the category and
    // the other table's row.
    KVNavTagCtlrSettings settings = display->GetSettings();
    const int row = SelectedRow(table);
    if (&table == mCategories) {
        // Clearing the tag tables would otherwise call this function again for each of them.
        mReloading = true;
        mSceneTags->clearSelection();
        mScriptTags->clearSelection();
        mReloading = false;
        // No selected category counts as "All", row 0. The tag rows are dropped because they
        // belong to the lists of the previous category.
        settings = {row < 0 ? 0 : row, -1, -1};
        // The category is stored before the lists are rebuilt, and the tables are refilled only
        // after that, so they show the new category's tags.
        display->SetSettings(settings);
        display->RebuildTagLists();
        ReloadTagTables();
    } else {
        (&table == mScriptTags ? settings.scriptTagRow : settings.sceneTagRow) = row;
        display->SetSettings(settings);
    }
    UpdateControls();
}

void KMNavTagsPane::UpdateControls() {
    const std::initializer_list<QPushButton*> buttons = {mAddCategory,    mDeleteCategory, mCategoryUp,
                                                         mCategoryDown,   mAddSceneTag,    mDeleteSceneTag,
                                                         mDeleteScriptTag};
    // While editing is locked every button goes off. EditCategory, EditTag and
    // CategoriesHeaderClicked are reached without a button, so they test the lock themselves.
    if (KVTagDisplayMgr::IsEditingLocked()) {
        for (QPushButton* button : buttons) button->setEnabled(false);
        return;
    }
    const KVTagDisplayMgr* display = KVNavTagsController::GetTagDisplayMgr();
    KVScript* script = display ? display->GetScript() : nullptr;
    const bool hasDisplay = display != nullptr;
    const bool hasScenes = script && script->GetText() && script->GetSceneCount() > 0;
    const int categoryRow = display ? display->GetSettings().categoryRow : SelectedRow(*mCategories);
    const int categoryCount = display ? display->GetCategoryCount() : 0;
    mAddCategory->setEnabled(hasDisplay);
    // "All" in row 0 is not a category and cannot be deleted.
    mDeleteCategory->setEnabled(hasDisplay && categoryRow > 0);
    // The first category is in row 1 and has nowhere higher to go, so moving up starts at row 2.
    mCategoryUp->setEnabled(hasScenes && categoryRow > 1);
    // The last category's row equals the count. With 3 categories, rows 1 and 2 can move down, but
    // row 3 and "All" cannot.
    mCategoryDown->setEnabled(hasScenes && categoryRow >= 1 && categoryRow < categoryCount);
    const bool touchesHeading = hasScenes && !mModel->GetSelectedScenes().empty();
    const bool tagMode = KVTagMode::IsOn();
    mAddSceneTag->setEnabled(touchesHeading && tagMode);
    // Says what keeps the button disabled: tag mode off, or no scene heading in the selection.
    mAddSceneTag->setToolTip(QString::fromUtf8(touchesHeading && tagMode ? kAddSceneTagToolTip
                                               : !tagMode                ? kTurnOnTagModeToolTip
                                                                         : kPlaceInHeadingToolTip));
    mDeleteSceneTag->setEnabled(SelectedRow(*mSceneTags) >= 0);
    mDeleteScriptTag->setEnabled(SelectedRow(*mScriptTags) >= 0);
}

void KMNavTagsPane::AddCategory() {
    // The index -1 opens the dialog for a new category instead of an existing one.
    KMTagCategoryDialog dialog(*mModel, -1, this);
    if (dialog.exec() == QDialog::Accepted) {
        mModel->Refresh();
        // The new category is taken to be the last row, which exists only after the refresh.
        // mReloading is down here on purpose: the selection runs SelectionChanged, which stores
        // the row and rebuilds the tag lists.
        SelectRow(mCategories->rowCount() - 1, *mCategories);
    }
}

void KMNavTagsPane::EditCategory(int row) {
    // "All" cannot be edited; for the others the dialog takes the category index, so row 3 opens
    // category 2.
    if (row <= 0 || KVTagDisplayMgr::IsEditingLocked()) return;
    KMTagCategoryDialog dialog(*mModel, row - 1, this);
    if (dialog.exec() == QDialog::Accepted) mModel->Refresh();
}

void KMNavTagsPane::EditTag(QTableWidget& table, int row) {
    if (KVTagDisplayMgr::IsEditingLocked()) return;
    // Both tables share this handler, and the table decides which of the model's lists the row
    // refers to.
    const KVTagDefinition* tag = &table == mScriptTags ? mModel->GetScriptTag(row) : mModel->GetSceneTag(row);
    if (!tag) return;
    // Followed notifications can refresh the lists while the dialog is open, so it is given the
    // tag's id and not a pointer.
    KMTagDefinitionDialog dialog(*mModel, tag->GetId(), this);
    dialog.exec();
}

// Tags several scenes at once when the selection covers two or more, otherwise the display
// manager's current scene. Nothing happens without a display manager, an active script or a scene
// to tag.
void KMNavTagsPane::AddSceneTag() {
    KVTagDisplayMgr* display = KVNavTagsController::GetTagDisplayMgr();
    KVScript* script = mModel->GetActiveScript();
    if (!display || !script) return;
    std::vector<KVScene> scenes = mModel->GetSelectedScenes();
    if (scenes.size() < 2) {
        scenes.clear();
        // The index may be negative or past the end of the script; the scene list then stays empty
        // and no dialog opens.
        if (display->GetSceneIndex() >= 0 && display->GetSceneIndex() < script->GetSceneCount())
            scenes.push_back(script->GetScene(display->GetSceneIndex()));
    }
    if (scenes.empty()) return;
    KMTagSceneDialog dialog(*display, scenes, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog's rows run one ahead of the category indexes, so its row 2 stands for category 1.
    const KVUUID category = display->GetCategoryIdAt(dialog.GetCategoryRow() - 1);
    KVTagEditController* editor = display->GetEditController();
    SceneTagger fallback(*display);
    // An existing edit controller is preferred; the local one serves only when there is none, and
    // it lives just for this call.
    KVTagEditController& tagger = editor ? *editor : fallback;
    for (const KVScene& scene : scenes) {
        // The event is counted once for each scene that was really tagged, so refused scenes leave
        // no trace.
        if (tagger.TagSelection(scene.GetHeadingRange(), dialog.GetLabel(), category))
            KVUsageAnalytics::TrackEvent("AddSceneTag", "Tags", "");
    }
    mModel->Refresh();
}

void KMNavTagsPane::CategoriesHeaderClicked() {
    if (KVTagDisplayMgr::IsEditingLocked()) return;
    mModel->ImportCategoriesFromFile();
}

void KMNavTagsPane::ScriptTagsHeaderClicked() {
    QMenu menu(this);
    // Each entry carries its command in the action's data, which is how the choice finds its way
    // back to the model.
    for (const auto& item : mModel->BuildTagListMenu()) {
        QAction* action = menu.addAction(QString::fromStdString(item->title));
        action->setCheckable(true);
        action->setChecked(item->marked);
        action->setData(item->commandID);
    }
    // The table's origin moved down by the header's height puts the menu right under the title: a
    // header 24 pixels high gives the point (0, 24).
    const QPoint at = mScriptTags->mapToGlobal(QPoint(0, mScriptTags->horizontalHeader()->height()));
    QAction* chosen = nullptr;
    connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* action) { chosen = action; });
    menu.exec(at);
    // Stays null when the menu is dismissed, and then nothing is reloaded. The action belongs to
    // the menu, so it is read before the menu goes out of scope.
    if (chosen) {
        mModel->ApplyTagListMenuChoice(chosen->data().toInt());
        mModel->Refresh();
    }
}

// Lets a caller create the pane as a plain widget; the parent, if there is one, owns it.
QWidget* CreateTagsPaneWidget(QWidget* parent) {
    return new KMNavTagsPane(parent);
}
