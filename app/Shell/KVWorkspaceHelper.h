#pragma once
// KVWorkspaceHelper: the documents that were open when the application quit, stored at quit and
// opened again at the next launch.

#include <optional>
#include <string>
#include <vector>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Files/KVFileSpec.h"

class KVDocument;
class KVPreferences;

// The list lives in the application's preferences, one full path per document under
// "WorkspaceFile1", "WorkspaceFile2", ... in order; reading stops at the first missing position.
// Storing first removes every "WorkspaceFile<n>" key there is, so that no entry of an older, longer
// list outlives the new one. The platform form supplies the order of the documents (and is installed
// as the creator of the instance). Main thread only: the files reopen one after another.
class KVWorkspaceHelper : public KVAbstractSingleton<KVWorkspaceHelper> {
public:
    static constexpr const char* kKeyPrefix = "WorkspaceFile";

    ~KVWorkspaceHelper() override = default;

    // The sort key of an open document; documents with higher keys are stored first.
    virtual int GetDocumentOrder(KVDocument& document) = 0;

    // Replaces the stored list by the files of the open documents (or of those taken when the quit
    // began, see BeginQuit). A store that cannot be written keeps its previous list.
    void SaveWorkspace();
    // Opens each stored file that exists, in order, through the application; true when at least
    // one of them opened. The stored list is left as it is.
    bool ReopenWorkspace();
    // For each file, in order, whether it is to be opened now: it is known to exist. The platform
    // form answers without waiting on a file system that does not answer.
    virtual std::vector<bool> FindFilesToOpen(const std::vector<KVFileSpec>& files);
    // For each file of an open document, in order, whether the stored list keeps it: it is not
    // known to be gone. The platform form answers without waiting on a file system that does not
    // answer, so that a quit never waits on one.
    virtual std::vector<bool> FindFilesToKeep(const std::vector<KVFileSpec>& files);

    // "WorkspaceFile" followed by the position in decimal.
    static std::string MakeWorkspaceKey(int position);
    // The stored files in key order, up to the first missing position.
    std::vector<KVFileSpec> ReadWorkspaceList() const;
    // Removes every stored entry, then stores the files at positions 1, 2, ...
    void WriteWorkspaceList(const std::vector<KVFileSpec>& files);
    // Removes every "WorkspaceFile<n>" key, gaps and all.
    void RemoveWorkspaceKeys();
    // The files of the open documents, by descending order key (registration order among equal
    // keys); untitled documents and documents whose file is gone are left out.
    std::vector<KVFileSpec> CollectOpenDocuments();

    // The quit closes the document windows before the application stores its state: the files
    // to store are taken when the quit begins, and given up again when the quit is cancelled.
    void BeginQuit();
    void CancelQuit();

protected:
    KVWorkspaceHelper() = default;
    // Whether a quit is under way (between BeginQuit and the store or CancelQuit).
    bool IsQuitting() const { return mQuitFiles.has_value(); }

private:
    // Whether the key is "WorkspaceFile" followed by decimal digits only.
    static bool IsWorkspaceKey(const std::string& key);
    static void RemoveWorkspaceKeys(KVPreferences& preferences);

    std::optional<std::vector<KVFileSpec>> mQuitFiles;
};
