/*
 * Builds the option sheet for each report kind and connects the report logic to Qt controls. Make
 * picks a dialog class by kind; MakeSheet creates the sheet, lets the dialog's constructor add its
 * own controls to the form, and then has SetDialog run InitDialog. The shared logic reaches the
 * controls only through the overridden setters and getters here, so the widgets themselves hold
 * the options until they are read back. The sort style passed in Make has to suit the dialog
 * class, since the classes that use the sort pop-up dereference it without a check.
 */
#include "app/platform/Reports/KMReportSheets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/Reports/KMReportSheet.h"
#include "reports/Dialogs/KVCastReportDialog.h"
#include "reports/Dialogs/KVCharacterReportDialog.h"
#include "reports/Dialogs/KVLocationReportDialog.h"
#include "reports/Dialogs/KVSceneReportDialog.h"
#include "reports/Dialogs/KVScriptNoteReportDialog.h"
#include "reports/Dialogs/KVScriptReportDialog.h"
#include "reports/Dialogs/KVStatReportSheet.h"
#include "reports/Dialogs/KVTagsReportDialog.h"
#include "reports/Factory/KVReportKinds.h"
#include "reports/Notes/KVScriptNoteReport.h"

namespace {

// The font pop-up of the sheet behind a dialog's font operations.
template <class Dialog>
class KMReportDialogWithFontCombo : public Dialog {
public:
    // The sheet is kept by reference and owns this dialog, so it outlives it. Controls can be
    // added from a derived constructor, as the sheet is already fully built by then.
    KMReportDialogWithFontCombo(KVSPDocument& document, KMReportSheet& sheet)
        : Dialog(document), mSheet(sheet) {}
    void AddFontName(const std::string& name) override {
        KMReportSheet::AddItem(mSheet.GetFontCombo(), name);
    }
    void SelectFontName(const std::string& name) override {
        KMReportSheet::SelectItem(mSheet.GetFontCombo(), name);
    }
    std::string GetSelectedFontName() override { return KMReportSheet::SelectedItem(mSheet.GetFontCombo()); }

protected:
    KMReportSheet& mSheet;
};

// The sort pop-up too.
template <class Dialog>
class KMReportDialogWithSortCombo : public KMReportDialogWithFontCombo<Dialog> {
public:
    using KMReportDialogWithFontCombo<Dialog>::KMReportDialogWithFontCombo;
    // The three sort operations need a sheet made with Sort::kShown; with Sort::kNone
    // GetSortCombo() is null and there is nothing to dereference.
    void AddSortItem(const std::string& title) override {
        // The this-> is required: mSheet sits in a base that depends on the template parameter,
        // where an unqualified name is not looked up.
        KMReportSheet::AddItem(*this->mSheet.GetSortCombo(), title);
    }
    void SelectSortItem(const std::string& title) override {
        KMReportSheet::SelectItem(*this->mSheet.GetSortCombo(), title);
    }
    std::string GetSelectedSortItem() override {
        return KMReportSheet::SelectedItem(*this->mSheet.GetSortCombo());
    }
};

// Anything but unticked counts as on, a partly checked box included. The getters for tags and for
// the tags report's headings are stricter and want exactly Qt::Checked.
bool IsOn(const QCheckBox& box) {
    return box.checkState() != Qt::Unchecked;
}

using CheckList = std::vector<std::pair<std::string, bool>>;

// A two-column table of ticked titles added to the sheet's form: a check box column, then the
// titles (not editable).
QTableWidget* AddCheckTable(KMReportSheet& sheet, const QString& label, const QString& checkHeader,
                            const QString& titleHeader, int minimumHeight) {
    // The table starts without rows; FillCheckTable adds them once the logic supplies its list.
    // The sheet is its parent and deletes it.
    auto* table = new QTableWidget(0, 2, &sheet);
    table->setObjectName(QStringLiteral("elementListTableView"));
    table->setHorizontalHeaderLabels({checkHeader, titleHeader});
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->hide();
    table->setMinimumHeight(minimumHeight);
    sheet.GetForm().addRow(label, table);
    return table;
}

// Replaces the table's rows by one per title, ticked as the list says.
void FillCheckTable(QTableWidget& table, const CheckList& list) {
    // Shrinking the count drops surplus rows and their items, and setItem below deletes the item
    // it replaces, so a refill leaves nothing behind. Going from five titles to three, rows 3 and
    // 4 vanish and rows 0 to 2 get new items. Sorting is not turned on for the table, so an item
    // stays in the row it is written to. Afterwards each row has both items, which the readers
    // rely on when they dereference item() without a check.
    table.setRowCount(static_cast<int>(list.size()));
    int row = 0;
    for (const auto& [name, ticked] : list) {
        auto* check = new QTableWidgetItem();
        // Leaving out the editable and selectable flags means a click can only change the tick.
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
        table.setItem(row, 0, check);
        auto* title = new QTableWidgetItem(QString::fromStdString(name));
        title->setFlags(Qt::ItemIsEnabled);
        table.setItem(row, 1, title);
        ++row;
    }
    table.resizeColumnToContents(0);
}

// The cast report's options: four independent check boxes beside the shared font and sort pop-ups.
class KMCastReportDialog : public KMReportDialogWithSortCombo<KVCastReportDialog> {
public:
    // The boxes are added to the form while the members are initialised, which happens in the
    // order the members are declared. Reordering the declarations would therefore reorder the rows
    // on the sheet.
    KMCastReportDialog(KVSPDocument& document, KMReportSheet& sheet)
        : KMReportDialogWithSortCombo(document, sheet),
          mSpeaking(sheet.AddCheckBox(QStringLiteral("Number of speaking scenes"))),
          mNonSpeaking(sheet.AddCheckBox(QStringLiteral("Number of non-speaking scenes"))),
          mTotal(sheet.AddCheckBox(QStringLiteral("Total scene appearances"))),
          mDialogues(sheet.AddCheckBox(QStringLiteral("Total dialogues"))) {
        mSpeaking.setObjectName(QStringLiteral("numberOfSpeakingScenes"));
        mNonSpeaking.setObjectName(QStringLiteral("numberOfNonSpeakingScenes"));
        mTotal.setObjectName(QStringLiteral("totalSceneAppearances"));
        mDialogues.setObjectName(QStringLiteral("totalDialogues"));
    }
    void SetSpeakingScenes(bool on) override { mSpeaking.setChecked(on); }
    void SetNonSpeakingScenes(bool on) override { mNonSpeaking.setChecked(on); }
    void SetTotalSceneAppearances(bool on) override { mTotal.setChecked(on); }
    void SetTotalDialogues(bool on) override { mDialogues.setChecked(on); }
    bool GetSpeakingScenes() override { return IsOn(mSpeaking); }
    bool GetNonSpeakingScenes() override { return IsOn(mNonSpeaking); }
    bool GetTotalSceneAppearances() override { return IsOn(mTotal); }
    bool GetTotalDialogues() override { return IsOn(mDialogues); }

private:
    QCheckBox& mSpeaking;
    QCheckBox& mNonSpeaking;
    QCheckBox& mTotal;
    QCheckBox& mDialogues;
};

// The scene report's options: one check box for tags, with the font and sort handling inherited.
class KMSceneReportDialog : public KMReportDialogWithSortCombo<KVSceneReportDialog> {
public:
    KMSceneReportDialog(KVSPDocument& document, KMReportSheet& sheet)
        : KMReportDialogWithSortCombo(document, sheet),
          mTags(sheet.AddCheckBox(QStringLiteral("Include tags"))) {
        mTags.setObjectName(QStringLiteral("includeTagsCkbx"));
    }
    // A mixed state counts as off here.
    bool GetIncludeTags() override { return mTags.checkState() == Qt::Checked; }
    void SetIncludeTags(bool on) override { mTags.setChecked(on); }

private:
    QCheckBox& mTags;
};

// The script report's options: a table of elements to include, two buttons that tick or clear them
// all, and a choice between screenplay and text output.
class KMScriptReportDialog : public KMReportDialogWithFontCombo<KVScriptReportDialog> {
public:
    // The table is created in the initialiser list and so takes the first form row; the buttons
    // and the radio row follow from the body.
    KMScriptReportDialog(KVSPDocument& document, KMReportSheet& sheet)
        : KMReportDialogWithFontCombo(document, sheet),
          mTable(AddCheckTable(sheet, QStringLiteral("Elements:"), QStringLiteral("Include"),
                               QStringLiteral("Element"), 220)) {
        auto* buttons = new QHBoxLayout();
        auto* all = new QPushButton(QStringLiteral("Include All"), &sheet);
        auto* none = new QPushButton(QStringLiteral("Exclude All"), &sheet);
        all->setObjectName(QStringLiteral("includeAll"));
        none->setObjectName(QStringLiteral("excludeAll"));
        buttons->addWidget(all);
        buttons->addWidget(none);
        sheet.GetForm().addRow(buttons);
        // The table serves as the connection's context object, so the connection ends when the
        // table is destroyed. The lambda reads mTable at click time and so covers whatever rows
        // are there then.
        QObject::connect(all, &QPushButton::clicked, mTable, [this] { CheckAll(Qt::Checked); });
        QObject::connect(none, &QPushButton::clicked, mTable, [this] { CheckAll(Qt::Unchecked); });
        mScript = new QRadioButton(QStringLiteral("Screenplay"), &sheet);
        mText = new QRadioButton(QStringLiteral("Text"), &sheet);
        mScript->setObjectName(QStringLiteral("scriptRadio"));
        mText->setObjectName(QStringLiteral("textRadio"));
        auto* radios = new QHBoxLayout();
        radios->addWidget(mScript);
        radios->addWidget(mText);
        sheet.GetForm().addRow(QStringLiteral("Report in:"), radios);
    }
    void SetElementList(const ElementCheckList& list) override { FillCheckTable(*mTable, list); }
    // Format 0 means screenplay and any other value means text. Both radio buttons have the sheet
    // as parent, which makes them exclusive: checking one unchecks the other.
    void SetReportFormat(int format) override { (format == 0 ? mScript : mText)->setChecked(true); }
    // Returns only the ticked titles, in row order. With the rows A ticked, B unticked and C
    // ticked, the result is A, C; with nothing ticked it is empty.
    std::vector<std::string> GetSelectedElements() override {
        std::vector<std::string> names;
        for (int row = 0; row < mTable->rowCount(); ++row)
            if (mTable->item(row, 0)->checkState() == Qt::Checked)
                names.push_back(mTable->item(row, 1)->text().toStdString());
        return names;
    }
    // Until SetReportFormat has run or the user has chosen, neither button is checked and this
    // returns false.
    bool IsReportFormatScript() override { return mScript->isChecked(); }

private:
    // Changes the ticks in place and keeps the rows and titles; an empty table is left as it is.
    void CheckAll(Qt::CheckState state) {
        for (int row = 0; row < mTable->rowCount(); ++row) mTable->item(row, 0)->setCheckState(state);
    }

    QTableWidget* mTable;
    QRadioButton* mScript = nullptr;
    QRadioButton* mText = nullptr;
};

// The statistics report's options: one check box per section, and no sort pop-up, so it builds on
// the font-only base.
class KMStatReportSheet : public KMReportDialogWithFontCombo<KVStatReportSheet> {
public:
    KMStatReportSheet(KVSPDocument& document, KMReportSheet& sheet)
        : KMReportDialogWithFontCombo(document, sheet),
          mCharacter(sheet.AddCheckBox(QStringLiteral("Characters"))),
          mScene(sheet.AddCheckBox(QStringLiteral("Scenes"))),
          mProfanity(sheet.AddCheckBox(QStringLiteral("Profanity"))) {
        mCharacter.setObjectName(QStringLiteral("character"));
        mScene.setObjectName(QStringLiteral("scene"));
        mProfanity.setObjectName(QStringLiteral("profanity"));
    }
    void SetCharacterSection(bool on) override { mCharacter.setChecked(on); }
    void SetSceneSection(bool on) override { mScene.setChecked(on); }
    void SetProfanitySection(bool on) override { mProfanity.setChecked(on); }
    bool GetCharacterSection() override { return IsOn(mCharacter); }
    bool GetSceneSection() override { return IsOn(mScene); }
    bool GetProfanitySection() override { return IsOn(mProfanity); }

private:
    QCheckBox& mCharacter;
    QCheckBox& mScene;
    QCheckBox& mProfanity;
};

// The character report's options: a list from which one character is picked, and three check boxes
// for what is included about that character.
class KMCharacterReportDialog : public KMReportDialogWithFontCombo<KVCharacterReportDialog> {
public:
    // The check boxes are pointers set in the body, not references set in the initialiser list,
    // because the list has to be added to the form first to stand above them.
    KMCharacterReportDialog(KVSPDocument& document, KMReportSheet& sheet)
        : KMReportDialogWithFontCombo(document, sheet), mList(new QListWidget(&sheet)) {
        mList->setObjectName(QStringLiteral("characterListTableView"));
        mList->setSelectionMode(QAbstractItemView::SingleSelection);
        mList->setMinimumHeight(200);
        sheet.GetForm().addRow(QStringLiteral("Character:"), mList);
        mHeadings = &sheet.AddCheckBox(QStringLiteral("Include scene headings"));
        mDialogue = &sheet.AddCheckBox(QStringLiteral("Include dialogue"));
        mArcBeats = &sheet.AddCheckBox(QStringLiteral("Include arc beats"));
        mHeadings->setObjectName(QStringLiteral("includeHeadings"));
        mDialogue->setObjectName(QStringLiteral("includeDialogue"));
        mArcBeats->setObjectName(QStringLiteral("includeArcBeats"));
    }
    void SetCharacterList(const std::vector<std::string>& names) override {
        // Clearing deletes the old items and the selection with them, so SelectCharacter has to
        // come after this call.
        mList->clear();
        for (const std::string& name : names) mList->addItem(QString::fromStdString(name));
    }
    void SelectCharacter(const std::string& name) override {
        const QList<QListWidgetItem*> found =
            mList->findItems(QString::fromStdString(name), Qt::MatchExactly);
        // An unknown name leaves the current selection alone, unlike KMReportSheet::SelectItem,
        // which clears it. If several items carry the same name, the first is taken.
        if (found.isEmpty()) return;
        mList->setCurrentItem(found.front());
        mList->scrollToItem(found.front());
    }
    // Reads the selection and not the current item, so the result is empty when nothing is
    // selected, even if an item still has the keyboard focus.
    std::string GetSelectedCharacter() override {
        const QList<QListWidgetItem*> selected = mList->selectedItems();
        return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
    }
    void SetIncludeSceneHeadings(bool on) override { mHeadings->setChecked(on); }
    bool GetIncludeSceneHeadings() override { return IsOn(*mHeadings); }
    void SetIncludeDialogue(bool on) override { mDialogue->setChecked(on); }
    bool GetIncludeDialogue() override { return IsOn(*mDialogue); }
    void SetIncludeArcBeats(bool on) override { mArcBeats->setChecked(on); }
    bool GetIncludeArcBeats() override { return IsOn(*mArcBeats); }

private:
    QListWidget* mList;
    QCheckBox* mHeadings = nullptr;
    QCheckBox* mDialogue = nullptr;
    QCheckBox* mArcBeats = nullptr;
};

// The script note report's options: a table of note types, one check box per report column, and a
// sort pop-up. Its logic names the sort operations differently from the other reports, so it
// builds on the font-only base and works the sort pop-up itself; its sheet still has to be made
// with Sort::kShown.
class KMScriptNotesReportDialog : public KMReportDialogWithFontCombo<KVScriptNoteReportDialog> {
public:
    KMScriptNotesReportDialog(KVSPDocument& document, KMReportSheet& sheet)
        : KMReportDialogWithFontCombo(document, sheet),
          mTypes(AddCheckTable(sheet, QStringLiteral("Note types:"), QString(), QStringLiteral("Note Type"),
                               140)) {
        // These names are matched to the report's fields by position, so the array needs an entry
        // for each field name, in the same order as GetFieldNames.
        static const char* const objectNames[] = {
            "nameCheckBox",        "typeCheckBox",         "sceneCheckBox", "pageCheckBox",
            "dateCreatedCheckBox", "dateModifiedCheckBox", "textCheckBox"};
        std::size_t index = 0;
        // Each box's title is its column's name: the unticked titles are stored as they stand.
        for (const std::string& field : KVScriptNoteReport::GetFieldNames()) {
            QCheckBox& box = sheet.AddCheckBox(QString::fromStdString(field));
            box.setObjectName(QString::fromLatin1(objectNames[index++]));
            mFields.push_back(&box);
        }
        // The sort items are added during construction, so they are already there when SetDialog
        // runs InitDialog and SelectSort looks for a title among them.
        QComboBox& sort = *sheet.GetSortCombo();
        sort.setObjectName(QStringLiteral("sortScriptNotes"));
        for (const std::string& item : KVScriptNoteReport::GetSortItems()) KMReportSheet::AddItem(sort, item);
    }
    void SetTypeList(const CheckList& list) override { FillCheckTable(*mTypes, list); }
    // Returns every row with its tick, not just the ticked ones as the script report does, so a
    // list given to SetTypeList comes back in the same order with the user's changes.
    CheckList GetTypeList() override {
        CheckList list;
        for (int row = 0; row < mTypes->rowCount(); ++row)
            list.emplace_back(mTypes->item(row, 1)->text().toStdString(),
                              mTypes->item(row, 0)->checkState() == Qt::Checked);
        return list;
    }
    // Goes by position: the names in the list are not read, so its entries have to follow the
    // order of GetFieldNames. An empty list changes nothing.
    void SetFieldList(const CheckList& list) override {
        if (list.empty()) return;
        // The shorter of the two lengths sets the limit. With seven boxes and a list of five
        // entries, boxes 0 to 4 are set and boxes 5 and 6 keep their state.
        for (std::size_t index = 0; index < mFields.size() && index < list.size(); ++index)
            mFields[index]->setChecked(list[index].second);
    }
    // Each entry pairs a box's title with its state, in the order the boxes were created, which is
    // also the order SetFieldList expects.
    CheckList GetFieldList() override {
        CheckList list;
        for (QCheckBox* box : mFields) list.emplace_back(box->text().toStdString(), IsOn(*box));
        return list;
    }
    void SelectSort(const std::string& title) override {
        KMReportSheet::SelectItem(*mSheet.GetSortCombo(), title);
    }
    std::string GetSelectedSort() override { return KMReportSheet::SelectedItem(*mSheet.GetSortCombo()); }

private:
    QTableWidget* mTypes;
    std::vector<QCheckBox*> mFields;
};

// The tags report's options: a choice of grouping by scene or by tag, and a check box for scene
// headings. It has no font choice, so it derives from the logic directly and has the sheet hide
// the font row.
class KMTagsReportDialog : public KVTagsReportDialog {
public:
    KMTagsReportDialog(KVSPDocument& document, KMReportSheet& sheet)
        : KVTagsReportDialog(document),
          mByScene(new QRadioButton(QStringLiteral("By &scene"), &sheet)),
          mByTag(new QRadioButton(QStringLiteral("By &tag"), &sheet)) {
        mByScene->setObjectName(QStringLiteral("byScene"));
        mByTag->setObjectName(QStringLiteral("byTag"));
        auto* radios = new QHBoxLayout();
        radios->addWidget(mByScene);
        radios->addWidget(mByTag);
        sheet.GetForm().addRow(QStringLiteral("Report:"), radios);
        mIncludeScenes = &sheet.AddCheckBox(QStringLiteral("Include scene &headings"));
        mIncludeScenes->setObjectName(QStringLiteral("includeScenes"));
        sheet.HideFontCombo();
        // The scene headings are listed only by tag; the box keeps its state while disabled.
        QObject::connect(mByScene, &QRadioButton::toggled, mIncludeScenes,
                         [this](bool on) { mIncludeScenes->setEnabled(!on); });
    }
    // With neither button checked the answer is kByTag.
    int GetReportFormat() override { return mByScene->isChecked() ? kByScene : kByTag; }
    void SetReportFormat(int format) override {
        (format == kByScene ? mByScene : mByTag)->setChecked(true);
        // Set here as well as by the toggled connection, because that signal comes only when
        // mByScene changes. Going from neither button checked to kByTag, for example, leaves
        // mByScene unchecked and sends no signal.
        mIncludeScenes->setEnabled(format != kByScene);
    }
    // Reports the tick even while the box is disabled, so by scene this can still be true and the
    // setting survives a switch to by tag and back.
    bool GetIncludeSceneHeadings() override { return mIncludeScenes->checkState() == Qt::Checked; }
    void SetIncludeSceneHeadings(bool on) override { mIncludeScenes->setChecked(on); }

private:
    QRadioButton* mByScene;
    QRadioButton* mByTag;
    QCheckBox* mIncludeScenes = nullptr;
};

// A sheet of the title whose report options the dialog class shows.
template <class Dialog>
KMReportSheet* MakeSheet(const QString& title, KMReportSheet::Sort sort, KVSPDocument& document,
                         QWidget* parent) {
    auto* sheet = new KMReportSheet(title, sort, parent);
    // The dialog is built in full before SetDialog calls InitDialog, so the overrides that
    // InitDialog reaches find their controls in place. The sheet then owns the dialog.
    sheet->SetDialog(std::make_unique<Dialog>(document, *sheet));
    return sheet;
}

}  // namespace

// Returns a sheet that is filled but not yet shown; the caller has to call Open, which also
// arranges for its deletion. The parent may be null, in which case Open makes the sheet
// application-modal. A new kind needs its own case here, with Sort::kShown if its dialog touches
// the sort pop-up.
KMReportSheet* KMReportSheets::Make(int kind, KVSPDocument& document, QWidget* parent) {
    switch (kind) {
        case KVReportKinds::kCastReport:
            return MakeSheet<KMCastReportDialog>(QStringLiteral("Cast Report"), KMReportSheet::Sort::kShown,
                                                 document, parent);
        case KVReportKinds::kSceneReport:
            return MakeSheet<KMSceneReportDialog>(QStringLiteral("Scene Report"), KMReportSheet::Sort::kShown,
                                                  document, parent);
        case KVReportKinds::kScriptReport:
            return MakeSheet<KMScriptReportDialog>(QStringLiteral("Script Report"),
                                                   KMReportSheet::Sort::kNone, document, parent);
        case KVReportKinds::kLocationReport:
            // The location report has no controls of its own, so the shared template is used
            // directly as its dialog class.
            return MakeSheet<KMReportDialogWithSortCombo<KVLocationReportDialog>>(
                QStringLiteral("Location Report"), KMReportSheet::Sort::kShown, document, parent);
        case KVReportKinds::kCharacterReport:
            return MakeSheet<KMCharacterReportDialog>(QStringLiteral("Character Report"),
                                                      KMReportSheet::Sort::kNone, document, parent);
        case KVReportKinds::kStatisticsReport:
            return MakeSheet<KMStatReportSheet>(QStringLiteral("Statistics Report"),
                                                KMReportSheet::Sort::kNone, document, parent);
        case KVReportKinds::kScriptNoteReport:
            return MakeSheet<KMScriptNotesReportDialog>(QStringLiteral("Script Note Report"),
                                                        KMReportSheet::Sort::kShown, document, parent);
        case KVReportKinds::kTagsReport:
            return MakeSheet<KMTagsReportDialog>(QStringLiteral("Tags Report"), KMReportSheet::Sort::kNone,
                                                 document, parent);
        default:
            // An unknown kind gives null, which KMReportFactory::ShowReportDialog takes as nothing
            // to open.
            return nullptr;
    }
}
