#pragma once
// KMReplacedFile: the file a rename is about to replace, held open across the rename.

#include <string>

// Replacing a file by a rename frees the old file's blocks inside the rename (about 0.1 ms for a
// few hundred kilobytes, milliseconds for a few megabytes), on the renaming thread. Held open,
// the old file stays until it is closed, and it is closed as clean-up on the save thread
// (KVSaveThread). Made only for what the caller knows to be a regular file; opened without
// waiting and without following a link, so that anything put there since is harmless.
class KMReplacedFile {
public:
    explicit KMReplacedFile(const std::string& path);
    // Hands the old file to the save thread to close (closed here when no thread can be started).
    ~KMReplacedFile();
    KMReplacedFile(const KMReplacedFile&) = delete;
    KMReplacedFile& operator=(const KMReplacedFile&) = delete;

    bool IsHeld() const { return mDescriptor >= 0; }

private:
    int mDescriptor = -1;
};
