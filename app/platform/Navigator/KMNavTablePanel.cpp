/*
 * Builds a panel from the inside out: a bare widget with a vertical layout, the table view on it,
 * the table over the view and a KVDynamic over the table. The three tab panels at the end differ
 * only in table name and delegate; a filter text goes straight to the table.
 */
#include "app/platform/Navigator/KMNavTablePanel.h"

#include <QVBoxLayout>
#include <QWidget>

#include "app/platform/Navigator/KMDynamicTable.h"
#include "app/platform/Navigator/KMDynamicTableView.h"
#include "navigator/Characters/KVCharactersDynamicTableDelegate.h"
#include "navigator/Scenes/KVCastListDynamicTableDelegate.h"
#include "navigator/Tables/KVDynamic.h"
#include "tagging/Navigator/KVTagsDynamicTableDelegate.h"

KMNavTablePanel::KMNavTablePanel(const std::string& tableName,
                                 std::shared_ptr<KVDynamicTableDelegate> delegate)
    : mView(new QWidget) {
    mView->setObjectName(QString::fromStdString("table:" + tableName));
    mLayout = new QVBoxLayout(mView);
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(4);
    mTableView = new KMDynamicTableView(mView);
    mTableView->setObjectName(QString::fromStdString(tableName));
    // The stretch of 1 gives the table the spare height, so that buttons a subclass adds below
    // keep their own.
    mLayout->addWidget(mTableView, 1);
    mTable = std::make_shared<KMDynamicTable>(tableName, *mTableView, std::move(delegate));
    mDynamic = std::make_shared<KVDynamic>(mTable);
    mTable->ApplySavedSort();
}

KMNavTablePanel::~KMNavTablePanel() {
    // The table goes before its view.
    mDynamic.reset();
    mTable.reset();
    // The pointer is null if Qt already deleted the widget with its parent; deleting null does
    // nothing.
    delete mView.data();
}

void KMNavTablePanel::SetFilterText(const std::string& text) {
    mTable->SetFilter(text);
}

KMNavSceneDynamicController::KMNavSceneDynamicController()
    : KMNavTablePanel("Sc", std::make_shared<KVCastListDynamicTableDelegate>()) {}

KMNavCharactersNavigatorController::KMNavCharactersNavigatorController()
    : KMNavTablePanel("Char", std::make_shared<KVCharactersDynamicTableDelegate>()) {}

KMNavTagsDynamicController::KMNavTagsDynamicController()
    : KMNavTablePanel("Tags", std::make_shared<KVTagsDynamicTableDelegate>()) {}

KMNavWidgetPanel::~KMNavWidgetPanel() {
    delete mView.data();
}
