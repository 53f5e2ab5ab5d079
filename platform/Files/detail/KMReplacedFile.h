#pragma once
// KMReplacedFile: the file a rename is about to replace, held open across the rename.

#include <string>

// Replacing a large file by a rename frees the old file's blocks inside the rename (milliseconds
// for a few megabytes), on the saving thread. Held open, the old file stays until it is closed,
// and it is closed on a thread of its own. Only a regular file is held; anything else (nothing
// there, a link, a special file) is left to the rename.
class KMReplacedFile {
public:
    explicit KMReplacedFile(const std::string& path);
    // Closes the old file on a thread of its own (here when no thread can be started).
    ~KMReplacedFile();
    KMReplacedFile(const KMReplacedFile&) = delete;
    KMReplacedFile& operator=(const KMReplacedFile&) = delete;

    bool IsHeld() const { return mDescriptor >= 0; }

private:
    int mDescriptor = -1;
};
