/*
 * Lets the writer choose how cast lists are ordered and drag the cast into a custom order. The
 * constructor loads the script's option and cast; choices and drags then change only mSortOrder
 * and the table model and set mDirty. Nothing reaches the script until accept finds mDirty set,
 * saves through SaveSortPreference and posts the notifications. Cancel goes to reject and so
 * leaves the script as it was.
 */
#include "app/platform/Characters/KMScriptCastListDlg.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "Common/Notify/KVNotificationCenter.h"
#include "FolioText/Text/KVFolioText.h"
#include "app/platform/Characters/KMCastListTableViewController.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

KMScriptCastListDlg::KMScriptCastListDlg(KVScript& script, QWidget* parent)
    : QDialog(parent),
      mScript(script),
      mModel(new KMCastListTableViewController(this)),
      mTable(new QTableView(this)),
      mOptions(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("ScriptCastList"));
    setWindowTitle(QStringLiteral("Cast List"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Order the cast lists of the scenes:"), this);
    label->setObjectName(QStringLiteral("sortLabel"));
    layout->addWidget(label);
    const char* titles[] = {"Alphabetically", "By order of appearance", "In a custom order"};
    const char* names[] = {"alphabetical", "appearance", "custom"};
    // Titles, object names, button ids and the stored option share one numbering, so the constants
    // must stay consecutive from 0: order 1 takes "By order of appearance", "appearance" and
    // button id 1.
    for (int order = kAlphabetical; order <= kCustom; ++order) {
        auto* option = new QRadioButton(QString::fromUtf8(titles[order]), this);
        option->setObjectName(QString::fromUtf8(names[order]));
        mOptions->addButton(option, order);
        layout->addWidget(option);
    }
    mTable->setObjectName(QStringLiteral("castListTable"));
    mTable->setModel(mModel);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
    mTable->setDragEnabled(true);
    mTable->setAcceptDrops(true);
    mTable->setDropIndicatorShown(true);
    mTable->setDragDropMode(QAbstractItemView::InternalMove);
    mTable->setDefaultDropAction(Qt::MoveAction);
    // With overwriting off, a dragged row is inserted between others instead of replacing the one
    // it is dropped on.
    mTable->setDragDropOverwriteMode(false);
    mTable->verticalHeader()->hide();
    mTable->horizontalHeader()->setStretchLastSection(false);
    mTable->horizontalHeader()->setSectionResizeMode(KMCastListTableViewController::kNameColumn,
                                                     QHeaderView::Stretch);
    mTable->setMinimumSize(300, 260);
    layout->addWidget(mTable);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // idClicked comes from clicks and not from setChecked, so checking a button in code does not
    // call ChooseSortOrder again.
    connect(mOptions, &QButtonGroup::idClicked, this, [this](int order) { ChooseSortOrder(order); });

    // The stored option, and the whole cast in the stored custom order.
    mSortOrder = mScript.GetCastListSortOption();
    // A stored value with no button leaves all options unchecked, and the table disabled since it
    // is not kCustom.
    if (QAbstractButton* option = mOptions->button(mSortOrder)) option->setChecked(true);
    EnableCastListTable();
    // Sorted by the custom order whatever the stored option is, so the disabled table already
    // shows what choosing the custom order would give.
    const KVCastMemberList cast = KVCastListUtils::Sort(KVCastListUtils(mScript).GetScriptCastList(), kCustom,
                                                        mScript.GetCustomCastOrder());
    mModel->SetData(cast, nullptr);
    // Set after SetData, so that the first filling of the model cannot mark the window as changed.
    mModel->SetOrderChangedHandler([this] { mDirty = true; });
}

KMScriptCastListDlg::~KMScriptCastListDlg() = default;

void KMScriptCastListDlg::Run(KVScript& script, QWidget* parent) {
    KMScriptCastListDlg dialog(script, parent);
    // Blocks until the window is closed; the dialog lives on the stack and is gone when Run
    // returns.
    dialog.exec();
}

void KMScriptCastListDlg::ChooseSortOrder(int order) {
    mSortOrder = order;
    if (QAbstractButton* option = mOptions->button(order)) option->setChecked(true);
    EnableCastListTable();
    // Set even when the order chosen is the one already in force, so OK then stores and notifies
    // as well.
    mDirty = true;
}

void KMScriptCastListDlg::EnableCastListTable() {
    mTable->setEnabled(mSortOrder == kCustom);
}

void KMScriptCastListDlg::SaveSortPreference() {
    mScript.SetCastListSortOption(mSortOrder);
    // Another order keeps the stored custom order for the next time.
    if (mSortOrder == kCustom) {
        std::vector<std::string> names;
        // Read back from the model, because that is where the drags have rearranged the members.
        const KVCastMemberList cast = mModel->GetCastList();
        for (const KVCastMember& member : cast.GetMembers()) names.push_back(member.name);
        mScript.SetCustomCastOrder(std::move(names));
    }
    // Posted after both values are stored, so an observer that reads the script at once finds the
    // new order.
    KVNotificationCenter::GetInstance().PostNotification(KVScript::kCastListSortOrderChanged, &mScript);
}

// The OK connection names QDialog::accept, but that slot is virtual, so the click arrives here.
void KMScriptCastListDlg::accept() {
    if (mDirty) {
        SaveSortPreference();
        // A script without a text has no sender for this notification, and it is skipped.
        if (KVSPText* text = mScript.GetText())
            KVNotificationCenter::GetInstance().PostNotification(KVFolioText::kTextChanged,
                                                                 text->GetSubjectSender());
    }
    QDialog::accept();
}
