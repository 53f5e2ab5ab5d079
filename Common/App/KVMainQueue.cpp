#include "Common/App/KVMainQueue.h"

#include "Common/Core/KVException.h"
#include "Common/Core/KVSeams.h"

void KVRunOnMainQueueAsync(const std::function<void()>& function) {
    // On the main thread an empty function would throw with no caller left to catch it.
    if (!function) throw std::bad_function_call();
    KVMainQueueDispatcher::GetInstance().Submit(function);
}

void KVRunOnMainQueueSync(const std::function<void()>& function) {
    KVMainQueueDispatcher& dispatcher = KVMainQueueDispatcher::GetInstance();
    // Waiting for the main queue on the main thread would wait forever.
    KV_ASSERT(!dispatcher.IsMainThread());
    dispatcher.SubmitAndWait([function] { function(); });
}

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kMainQueueDispatcherSeam("Common.KVMainQueueDispatcher",
                                                 &KVMainQueueDispatcher::IsFilled);

}  // namespace
