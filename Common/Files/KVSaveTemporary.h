#pragma once
// KVSaveTemporary: the name of the file a save writes beside its target before the target is
// replaced. The name is hidden and ends in a suffix no file kind uses, so a temporary left behind
// by a save that was killed is never taken for a document: folder listings skip it and the
// application does not open it.

#include <string>

class KVSaveTemporary {
public:
    // The temporary for the file `name` (a last path component).
    static std::string NameFor(const std::string& name);
    // Whether `name` (a last path component) is a save temporary.
    static bool IsTemporaryName(const std::string& name);
    // Removes the temporary that a killed save of the file at `path` left beside it (beside the
    // file a link leads to, where the save writes), once the saves still finishing are done. Only
    // a file or link of exactly that name goes (a link itself, not what it leads to); one that
    // cannot be removed is left as it is.
    static void RemoveLeftOver(const std::string& path);
};
