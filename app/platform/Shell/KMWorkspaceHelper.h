#pragma once
// KMWorkspaceHelper: the workspace helper of the Linux program.

#include <chrono>
#include <memory>
#include <vector>

#include "app/Shell/KVWorkspaceHelper.h"

class KMFileExistenceChecker;

// Every document has the order key 0, so the workspace keeps the order the documents were opened
// in. The stored files are looked at through a bounded existence check: a file on a mount that
// does not answer is left out of the reopen instead of holding up the launch.
class KMWorkspaceHelper : public KVWorkspaceHelper {
public:
    // How long the launch waits for the looks at the stored files, all together.
    static constexpr std::chrono::milliseconds kWait{2000};

    // `checker` null: the check of stat calls with the wait above.
    explicit KMWorkspaceHelper(std::unique_ptr<KMFileExistenceChecker> checker = nullptr);
    ~KMWorkspaceHelper() override;

    int GetDocumentOrder(KVDocument& document) override;
    // Only the files whose look answered in time that they exist.
    std::vector<bool> FindFilesToOpen(const std::vector<KVFileSpec>& files) override;

    // Makes this the form of the helper that the first use creates.
    static void Install();

private:
    std::unique_ptr<KMFileExistenceChecker> mChecker;
};
