#pragma once
// KMReplacement: the new content of a file written beside it and renamed over it, on Linux.

#include <sys/stat.h>

#include <memory>
#include <string>
#include <string_view>

#include "Common/Files/KVReplacement.h"

class KMBackgroundSync;

// One descriptor from the temporary's creation to its rename: the bytes are gathered and written
// in steps of kWriteStep (a document of a few hundred kilobytes in one write), each step but the
// last sent to the disk in the background while the rest is made; the replaced file's mode and
// owner are taken on that descriptor, and the file is read once, when this is made.
class KMReplacement : public KVReplacement {
public:
    static constexpr std::size_t kWriteStep = 512 * 1024;

    // `folder` ends with "/". Reads what is at the file `name`; throws KVFileException when that
    // cannot be read.
    KMReplacement(std::string folder, const std::string& temporaryName, const std::string& name);
    ~KMReplacement() override;

    bool IsTargetLocked() const override;
    bool Create() override;
    void Write(std::string_view bytes) override;
    void Restart() override;
    void Finish() override;

private:
    void WriteOut(std::string_view bytes);
    void SyncInBackground();
    // Gives the temporary the replaced file's mode and owner where they differ; answers whether
    // it changed anything.
    bool TakeModeAndOwner();

    std::string mFolder;
    std::string mTemporary;
    std::string mTarget;
    // What is at the target (followed through links); mTargetExists false when nothing is.
    struct stat mTargetInfo {};
    bool mTargetExists = false;
    int mDescriptor = -1;
    bool mCreated = false;
    bool mReplaced = false;
    // Bytes not yet written: the thread's kept buffer while this lives (no allocation per save).
    std::string mGathered;
    std::unique_ptr<KMBackgroundSync> mSync;
};
