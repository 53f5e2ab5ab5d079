#pragma once
// KMWorkspaceHelper: the workspace helper of the Linux program.

#include <chrono>
#include <memory>
#include <vector>

#include "app/Shell/KVWorkspaceHelper.h"

class KMFileExistenceChecker;
class QTimer;

// Every document has the order key 0, so the workspace keeps the order the documents were opened
// in. The stored files are looked at through a bounded existence check: a file on a mount that
// does not answer is left out of the reopen instead of holding up the launch, and opens later, once
// a look finds it (the event loop asks again every second; never while a quit is under way). The
// files of the documents open at a quit are looked at through the same check.
class KMWorkspaceHelper : public KVWorkspaceHelper {
public:
    // How long the launch waits for the looks at the stored files, all together.
    static constexpr std::chrono::milliseconds kWait{2000};

    // `checker` null: the check of stat calls with the wait above.
    explicit KMWorkspaceHelper(std::unique_ptr<KMFileExistenceChecker> checker = nullptr);
    ~KMWorkspaceHelper() override;

    int GetDocumentOrder(KVDocument& document) override;
    // Only the files whose look answered in time that they exist; the others wait for a later
    // answer.
    std::vector<bool> FindFilesToOpen(const std::vector<KVFileSpec>& files) override;
    // Every file but those a look found gone, through the same check: one whose look is late is
    // kept, and the quit waits for it no longer than the launch would (the look ends on its own
    // thread, which the quit does not join).
    std::vector<bool> FindFilesToKeep(const std::vector<KVFileSpec>& files) override;
    // Opens each waiting file a look now finds, forgets those found missing; what the event loop
    // runs every second while files wait.
    void OpenLateFiles();
    // The files still waiting for an answer.
    const std::vector<KVFileSpec>& GetLateFiles() const { return mLateFiles; }

    // Makes this the form of the helper that the first use creates.
    static void Install();

private:
    std::unique_ptr<KMFileExistenceChecker> mChecker;
    std::vector<KVFileSpec> mLateFiles;
    std::unique_ptr<QTimer> mLateTimer;
    bool mOpeningLate = false;
};
