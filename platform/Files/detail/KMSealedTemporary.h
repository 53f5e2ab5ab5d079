#pragma once
// KMSealedTemporary: a save's temporary whose content is complete, from then to its rename.

#include <memory>
#include <string>

class KMBackgroundSync;

// Owns the temporary's descriptor and the file itself: Complete makes the content durable,
// renames the temporary over the target and makes the rename durable; destroyed without that
// rename (never completed, or failed on the way), it closes the descriptor and removes the
// temporary, so a failure leaves the target as it was. A background sync still under way is
// waited for by the completion, not by the save that sealed it. Completed on any one thread.
class KMSealedTemporary {
public:
    // The folder (ending with "/") and the full paths of the temporary and of the target.
    struct Paths {
        std::string folder;
        std::string temporary;
        std::string target;
    };
    // What the flush must make durable: the data and what reading it back needs, or the
    // metadata as well (when the temporary's mode or owner was changed: a power cut must not
    // leave a private file readable by others).
    enum class Flush { kData, kDataAndMetadata };

    // `replacesRegular`: the target is a regular file now (held open across the rename, so its
    // blocks are freed off the completing thread). `sync`: the background sync of the written
    // data, or null.
    KMSealedTemporary(int descriptor, Paths paths, bool replacesRegular, Flush flush,
                      std::unique_ptr<KMBackgroundSync> sync);
    ~KMSealedTemporary();
    KMSealedTemporary(const KMSealedTemporary&) = delete;
    KMSealedTemporary& operator=(const KMSealedTemporary&) = delete;

    // Throws KVFileException (KVDiskFullException for a full disk); once only.
    void Complete();

private:
    int mDescriptor;
    Paths mPaths;
    bool mReplacesRegular;
    Flush mFlush;
    std::unique_ptr<KMBackgroundSync> mSync;
    bool mReplaced = false;
};
