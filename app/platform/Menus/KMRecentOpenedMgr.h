#pragma once
// KMRecentOpenedMgr: the list behind the File menu's Open Recent submenu, and its maximum length.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/platform/Menus/KMRecentCountRecord.h"

class KMFileExistenceChecker;
class KMRecentOpenedMenuDelegate;

// The documents opened or saved most recently (the document controller's recent documents), at
// most the maximum count of them, most recent first. Only the maximum is stored: the preference
// record "RcnT" holds it (KMRecentCountRecord). The list follows the document controller's each
// time the submenu opens: files that are gone are dropped from both lists first, then the
// controller's entries missing here come in at the front, oldest first, so that the list ends as
// the most recent files that still exist; an entry already here keeps its place. One manager per
// process, made when launching has finished; the submenus of every window reach it through
// GetShared. Main thread only.
class KMRecentOpenedMgr {
public:
    static constexpr const char* kRecordKey = KMRecentCountRecord::kRecordKey;
    static constexpr std::int32_t kDefaultMaxCount = KMRecentCountRecord::kDefaultMaxCount;

    // Becomes the shared manager, reads the stored maximum, follows the controller's list and
    // makes the submenus' delegate. `checker` looks at the files (null: the default checker).
    KMRecentOpenedMgr();
    explicit KMRecentOpenedMgr(std::unique_ptr<KMFileExistenceChecker> checker);
    // Stops being the shared manager.
    ~KMRecentOpenedMgr();
    KMRecentOpenedMgr(const KMRecentOpenedMgr&) = delete;
    KMRecentOpenedMgr& operator=(const KMRecentOpenedMgr&) = delete;

    // The manager of the process; null before launching has finished and after it was deleted.
    static KMRecentOpenedMgr* GetShared();

    // Opens the file through the application, shown.
    virtual void OpenRecent(const std::string& path);

    // Stores the maximum, trims the list to it and writes the record.
    void SetMaxCount(std::int32_t count);
    std::int32_t GetMaxCount() const { return mMaxCount; }
    // RemoveMissingFiles, then MergeSystemRecents, with one look at the files; the files that are
    // gone leave the controller's list once the event loop turns (after the menu has shown).
    void Refresh();
    // Adds each of the controller's entries that is not listed, oldest first, at the front.
    void MergeSystemRecents();
    // Drops the files that are gone from this list and from the controller's, after one look at
    // all of them that never waits long on a slow file system (KMFileExistenceChecker).
    void RemoveMissingFiles();
    // Takes the files found gone out of the controller's list now rather than later.
    void ForgetSystemRecentsNow();

    // At the front unless listed already, then trimmed; nothing while disabled.
    void AddURL(const std::string& path);
    void RemoveURL(const std::string& path);
    // "" outside the list.
    std::string GetURLAtIndex(int index) const;
    int GetCount() const { return static_cast<int>(mURLs.size()); }
    const std::vector<std::string>& GetURLs() const { return mURLs; }
    void TrimToMax();
    // Clears the controller's recent documents, then this list.
    void Clear();
    void SetEnabled(bool enabled) { mEnabled = enabled; }

    KMRecentOpenedMenuDelegate* GetMenuDelegate() const { return mDelegate.get(); }

private:
    // The listed and the controller's files that are gone.
    std::set<std::string> FindMissingFiles(const std::vector<std::string>& system) const;
    void Forget(const std::set<std::string>& missing);
    void Merge(const std::vector<std::string>& system, const std::set<std::string>& missing);
    void ForgetSystemRecentsLater(const std::set<std::string>& missing);

    std::vector<std::string> mURLs;
    std::set<std::string> mForgetLater;
    std::int32_t mMaxCount = kDefaultMaxCount;
    bool mEnabled = true;
    std::unique_ptr<KMFileExistenceChecker> mChecker;
    std::unique_ptr<KMRecentOpenedMenuDelegate> mDelegate;
};
