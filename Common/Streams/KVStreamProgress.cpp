#include "Common/Streams/KVStreamProgress.h"

#include "Common/Core/KVException.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVProgressUpdater.h"

KVStreamProgress::KVStreamProgress() = default;
KVStreamProgress::~KVStreamProgress() = default;

// Progress is a courtesy display: where the platform offers none (no dialog factory, no string
// files), the stream goes on without one.
void KVStreamProgress::Start(const KVStringID& caption, int total) {
    std::string text;
    try {
        if (!mUpdater) mUpdater = std::make_shared<KVProgressUpdater>();
        text = KVString(caption).ToStdString();
    } catch (const KVAssert&) {
        throw;  // a bug reaches the caller
    } catch (const KVException&) {
        if (!mUpdater) return;
    }
    mUpdater->Start(text, true, total, false);
}

void KVStreamProgress::Update(int position) {
    if (mUpdater) mUpdater->Update(position);
}

void KVStreamProgress::Stop() {
    if (mUpdater) mUpdater->Stop();
}
