#include "app/platform/Shell/KMWorkspaceHelper.h"

#include <string>
#include <utility>

#include "app/platform/Menus/KMFileExistenceChecker.h"

KMWorkspaceHelper::KMWorkspaceHelper(std::unique_ptr<KMFileExistenceChecker> checker)
    : mChecker(checker ? std::move(checker)
                       : std::make_unique<KMFileExistenceChecker>(&KMFileExistenceChecker::Stat, kWait)) {}

KMWorkspaceHelper::~KMWorkspaceHelper() = default;

int KMWorkspaceHelper::GetDocumentOrder(KVDocument&) {
    return 0;
}

std::vector<bool> KMWorkspaceHelper::FindFilesToOpen(const std::vector<KVFileSpec>& files) {
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const KVFileSpec& file : files) paths.push_back(file.GetPath());
    std::vector<bool> toOpen;
    toOpen.reserve(files.size());
    for (const KMFileExistenceChecker::Answer answer : mChecker->Answers(paths))
        toOpen.push_back(answer == KMFileExistenceChecker::Answer::kExists);
    return toOpen;
}

void KMWorkspaceHelper::Install() {
    KVWorkspaceHelper::SetCreator([] { return std::make_unique<KMWorkspaceHelper>(); });
}
