#pragma once
// KMIterationState: a cursor over the entries of one Linux folder. The names are read when the
// cursor is made and walked in byte order of their names, so a walk is the same on every run.

#include <cstddef>
#include <string>
#include <vector>

#include "Common/Files/KVIterationState.h"

class KMIterationState : public KVIterationState {
public:
    explicit KMIterationState(KVDirectory directory);

    bool MoveNext() override;
    std::unique_ptr<KVDirectory> MakeDirectory() override;
    std::unique_ptr<KVFile> MakeFile() override;
    // Follows links: a link to a folder counts as a folder.
    bool IsDirectory() override;

private:
    std::string CurrentPath() const;

    std::vector<std::string> mNames;
    std::size_t mNext = 0;  // index of the entry after the current one
};
