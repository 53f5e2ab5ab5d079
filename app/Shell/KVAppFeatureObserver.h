#pragma once
// KVAppFeatureObserver: the application's feature observer, asking the navigator's tables and the
// documents the notifications come from.

#include <memory>

class KVFeatureObserver;

namespace KVAppFeatureObserver {

// A feature observer on the process's notification centre, its questions answered by the
// navigator tables (senders of the table notifications), the rich-text documents (senders of
// "document opened") and the directory factory's built-in templates folder.
std::unique_ptr<KVFeatureObserver> Make();

}  // namespace KVAppFeatureObserver
