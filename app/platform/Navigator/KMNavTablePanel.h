#pragma once
// KMNavTablePanel: the upper panels of the navigator's tabs, each one table.

#include <QPointer>

#include <memory>
#include <string>

#include "app/platform/Navigator/KMNavPanelController.h"

class KMDynamicTable;
class KMDynamicTableView;
class KVDynamicTableDelegate;
class QBoxLayout;
class QWidget;

// A table view over a KMDynamicTable of the given name and delegate, kept current by a KVDynamic;
// the navigator's filter text becomes the table's filter. Subclasses add their buttons below the
// table. Main thread only.
class KMNavTablePanel : public KMNavPanelController {
public:
    KMNavTablePanel(const std::string& tableName, std::shared_ptr<KVDynamicTableDelegate> delegate);
    ~KMNavTablePanel() override;

    QWidget* GetView() const override { return mView; }
    void SetFilterText(const std::string& text) override;
    KVDynamic* GetDynamic() const override { return mDynamic.get(); }
    KMDynamicTable& GetTable() const { return *mTable; }
    KMDynamicTableView& GetTableView() const { return *mTableView; }

protected:
    // The panel's layout, the table first; subclasses add below it.
    QBoxLayout& GetLayout() const { return *mLayout; }

private:
    QPointer<QWidget> mView;
    KMDynamicTableView* mTableView = nullptr;
    QBoxLayout* mLayout = nullptr;
    std::shared_ptr<KMDynamicTable> mTable;
    std::shared_ptr<KVDynamic> mDynamic;
};

// A panel of a widget made elsewhere (the Tags tab's tags pane); owns the widget.
class KMNavWidgetPanel : public KMNavPanelController {
public:
    explicit KMNavWidgetPanel(QWidget* view) : mView(view) {}
    ~KMNavWidgetPanel() override;
    QWidget* GetView() const override { return mView; }

private:
    QPointer<QWidget> mView;
};

// The Scenes tab's table "Sc": the scenes with their cast columns.
class KMNavSceneDynamicController : public KMNavTablePanel {
public:
    KMNavSceneDynamicController();
};

// The Characters tab's table "Char": the characters, their counts and traits.
class KMNavCharactersNavigatorController : public KMNavTablePanel {
public:
    KMNavCharactersNavigatorController();
};

// The Tags tab's table "Tags": the scenes with their tags and categories, and the tag and
// category columns the writer adds from its column menu. The filter typed on the tab shown before
// is not applied to it.
class KMNavTagsDynamicController : public KMNavTablePanel {
public:
    KMNavTagsDynamicController();
    void SetFilterText(const std::string&) override {}
};
