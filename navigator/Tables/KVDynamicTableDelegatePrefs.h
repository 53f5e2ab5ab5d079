#pragma once
// KVDynamicTableDelegatePrefs: where a navigator table keeps its column and sort settings.

#include <memory>
#include <string>
#include <vector>

#include "navigator/Tables/KVTableTypes.h"

class KVNavigatorTablePrefs;
class KVPreferenceImp;
class KVScript;

// The settings store of one table delegate: the user's preferences (scene and script-note tables)
// or the script (characters and tags tables).
class KVDynamicTableDelegatePrefs {
public:
    KVDynamicTableDelegatePrefs() = default;
    KVDynamicTableDelegatePrefs(const KVDynamicTableDelegatePrefs&) = delete;
    KVDynamicTableDelegatePrefs& operator=(const KVDynamicTableDelegatePrefs&) = delete;
    virtual ~KVDynamicTableDelegatePrefs() = default;

    // Whether the table reloads its columns and sort whenever the active document changes.
    virtual bool DependsOnDocument() const = 0;
    // Whether saving the settings changes the document.
    virtual bool ModifiesDocument(const KVScript* script) const = 0;
    virtual void SaveSort(KVScript* script, const std::string& column, bool ascending) = 0;
    // Empty when nothing is stored.
    virtual std::string GetSortColumn(const KVScript* script) const = 0;
    // True when nothing is stored.
    virtual bool IsSortAscending(const KVScript* script) const = 0;
};

// Settings in the user's preferences under keys made of the store's name N: N + ".Sort.by",
// N + ".Sort.order", and per shown column C N + "." + C + ".width" and N + "." + C + ".position"
// (from 1). The script is not used.
class KVDynamicTableDelegateUserPrefs : public KVDynamicTableDelegatePrefs {
public:
    // Over the given preference store; null: a store from the installed preferences factory,
    // asked for on each use.
    explicit KVDynamicTableDelegateUserPrefs(std::shared_ptr<KVPreferenceImp> store = nullptr);
    ~KVDynamicTableDelegateUserPrefs() override;

    virtual std::string GetPrefsName() const = 0;

    bool DependsOnDocument() const override { return false; }
    bool ModifiesDocument(const KVScript*) const override { return false; }
    void SaveSort(KVScript* script, const std::string& column, bool ascending) override;
    std::string GetSortColumn(const KVScript* script) const override;
    bool IsSortAscending(const KVScript* script) const override;

    // The shown columns among `all` (in their order, with their alignment and kind) that have a
    // stored width other than -1, with that width, ordered by their stored positions (-1 when
    // absent; equal positions keep the order of `all`).
    std::vector<KVTableColumn> LoadColumns(const std::vector<KVTableColumn>& all) const;
    // Removes the keys of every column of `all`, then writes width and position (from 1) of
    // each shown column.
    void SaveColumns(const std::vector<KVTableColumn>& all, const std::vector<KVTableColumn>& shown);

    std::string WidthKey(const std::string& column) const;
    std::string PositionKey(const std::string& column) const;

private:
    std::shared_ptr<KVPreferenceImp> Store() const;

    std::shared_ptr<KVPreferenceImp> mStore;
};

class KVDynamicTableDelegatePrefsScene : public KVDynamicTableDelegateUserPrefs {
public:
    using KVDynamicTableDelegateUserPrefs::KVDynamicTableDelegateUserPrefs;
    std::string GetPrefsName() const override { return "SceneDynamic"; }
};

class KVDynamicTableDelegatePrefsScriptNotes : public KVDynamicTableDelegateUserPrefs {
public:
    using KVDynamicTableDelegateUserPrefs::KVDynamicTableDelegateUserPrefs;
    std::string GetPrefsName() const override { return "ScriptNoteDynamic"; }
};

// Settings kept in the script, which saving them changes: the subclass says where, by the script's
// getters of the table's settings.
class KVDynamicTableDelegateXMLPrefs : public KVDynamicTableDelegatePrefs {
public:
    using Settings = KVNavigatorTablePrefs& (KVScript::*)();
    using ConstSettings = const KVNavigatorTablePrefs& (KVScript::*)() const;

    KVDynamicTableDelegateXMLPrefs(Settings settings, ConstSettings constSettings)
        : mSettings(settings), mConstSettings(constSettings) {}

    bool DependsOnDocument() const override { return true; }
    bool ModifiesDocument(const KVScript*) const override { return true; }
    void SaveSort(KVScript* script, const std::string& column, bool ascending) override;
    std::string GetSortColumn(const KVScript* script) const override;
    bool IsSortAscending(const KVScript* script) const override;

private:
    Settings mSettings;
    ConstSettings mConstSettings;
};
