#pragma once
// KVDynamic: ties one navigator table to the notifications that change it.

#include <memory>

#include "Common/Notify/KVObserver.h"

class KVDynamicTable;
class KVNotification;
class KVScript;
class KVScriptPaneInterface;

// The face through which the navigator and its panes reach a table.
class KVBaseDynamic {
public:
    virtual ~KVBaseDynamic() = default;
    virtual void Refresh() = 0;
    virtual std::shared_ptr<KVDynamicTable> GetTable() const = 0;
};

// Owns the table (shared), rebuilds it and moves its selection when the script, the selection,
// the active pane or the filter changes; "document is being opened" holds every refresh until
// "document has finished opening". A hidden table only notes that its rows are stale: the navigator's
// Show refreshes it. A window or document activation that leaves the same script
// active, with nothing heard since the rows were built, only moves the selection: windows take
// turns at the front several times while a script opens. Main thread only.
class KVDynamic : public KVObserver, public KVBaseDynamic {
public:
    explicit KVDynamic(std::shared_ptr<KVDynamicTable> table);
    KVDynamic(const KVDynamic&) = delete;
    KVDynamic& operator=(const KVDynamic&) = delete;
    ~KVDynamic() override;

    void Notify(const KVNotification& notification) override;
    // Unless a document is being opened: the table's Rebuild, then UpdateFromActivePane.
    void Refresh() override;
    std::shared_ptr<KVDynamicTable> GetTable() const override { return mTable; }

    // Selects the row for the notification when the pane (may be null) shows the table's script
    // and the table is visible.
    void UpdateFromPane(KVScriptPaneInterface* pane, const KVNotification& notification);
    void UpdateFromActivePane();
    // When the navigator window is shown: the script, its scene list brought up to date, Refresh.
    void ValidateAndRefresh();
    bool IsOpening() const { return mOpening; }

private:
    // Refresh when the table is visible; otherwise the rows are only marked stale.
    void RefreshIfShown();

    std::shared_ptr<KVDynamicTable> mTable;
    bool mOpening = false;
    // The script the rows were last built for (the table takes the active script on its own
    // hearing of an activation), and whether no other message was heard since.
    const KVScript* mBuiltFor = nullptr;
    bool mRowsCurrent = false;
};
