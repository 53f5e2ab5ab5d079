/*
 * Drives one import through an incremental action runner, tells the notification center when it
 * begins and ends, and judges afterwards whether it succeeded.
 */
#include "interchange/Import/KVImportObject.h"

#include "Common/App/KVIncrementalActionRunner.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Strings/KVStringIDs.h"

KVImportObject::KVImportObject(KVFolioText* text, KVIStream* stream, const std::string& name)
    : mText(text), mStream(stream), mName(name) {}

KVImportObject::~KVImportObject() = default;

std::int32_t KVImportObject::RunImport() {
    const std::string caption = KVStrings::Korvel::kImportProgressPrefix.GetString() + mName;
    KVIncrementalActionRunner runner(std::string(), caption, this,
                                     KVIncrementalActionRunner::Cancel::kCancellable);
    KVNotificationCenter& center = KVNotificationCenter::GetInstance();
    center.PostNotification(kBeingOpenedNotification, nullptr);
    // The closing notification is posted from a destructor so that it also goes out when a step
    // throws out of Run.
    struct Finished {
        KVNotificationCenter& center;
        ~Finished() { center.PostNotification(kFinishedOpeningNotification, nullptr); }
    } finished{center};
    return runner.Run();
}

bool KVImportObject::IsComplete() const {
    // The position alone does not prove success: an importer that reads ahead in blocks can drain
    // a short stream before it refuses the file or is cancelled.
    return mStream && mFailure.empty() && !IsCancelled() && mStream->GetPosition() == mStream->GetSize();
}
