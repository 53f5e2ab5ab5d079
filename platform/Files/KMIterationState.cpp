/*
 * Reads the folder once, in the constructor, and then steps through the stored names, so files
 * added later do not appear in the walk. MoveNext has to succeed before there is a current entry.
 * CurrentPath, and through it IsDirectory and MakeDirectory, works on the name just before mNext.
 */
#include "platform/Files/KMIterationState.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Common/Files/KVFile.h"
#include "Common/Files/KVSaveTemporary.h"
#include "platform/Files/KMDirectory.h"
#include "platform/Files/KMDirectorySpec.h"
#include "platform/Files/KMFile.h"

namespace fs = std::filesystem;

KMIterationState::KMIterationState(KVDirectory directory) : KVIterationState(std::move(directory)) {
    const std::string path = GetDirectory().GetPath();
    if (path.empty()) return;
    std::error_code error;
    // With the error_code overloads a missing or unreadable folder does not throw: the loop ends
    // and the names read so far stay.
    for (fs::directory_iterator it(fs::path(path), error), end; !error && it != end; it.increment(error)) {
        // A temporary left by a save that was killed is no entry of the folder.
        std::string name = it->path().filename().string();
        if (!KVSaveTemporary::IsTemporaryName(name)) mNames.push_back(std::move(name));
    }
    std::sort(mNames.begin(), mNames.end());
}

bool KMIterationState::MoveNext() {
    // With two names mNext goes 0, 1, 2; a third call answers false and leaves the second name
    // current.
    if (mNext >= mNames.size()) return false;
    ++mNext;
    return true;
}

std::string KMIterationState::CurrentPath() const {
    if (mNext == 0) return std::string();
    // No separator is added, so the folder's path has to end with one.
    return GetDirectory().GetPath() + mNames[mNext - 1];
}

bool KMIterationState::IsDirectory() {
    const std::string path = CurrentPath();
    std::error_code error;
    return !path.empty() && fs::is_directory(fs::path(path), error);
}

std::unique_ptr<KVDirectory> KMIterationState::MakeDirectory() {
    return std::make_unique<KVDirectory>(
        std::make_unique<KMDirectory>(KVDirectorySpec(std::make_unique<KMDirectorySpec>(CurrentPath()))));
}

std::unique_ptr<KVFile> KMIterationState::MakeFile() {
    const std::string name = mNext == 0 ? std::string() : mNames[mNext - 1];
    return std::make_unique<KVFile>(std::make_unique<KMFile>(GetDirectory().GetDirectorySpec(), name));
}
