#pragma once
// KVPreferenceBatch: many preference changes written to the store as one.

#include <functional>

// While a batch is open the platform store keeps the changes made to it in memory, where every
// read sees them, and writes them when the outermost batch closes: a thousand removals cost one
// write of the settings file instead of a thousand. Batches nest. Main thread only.
class KVPreferenceBatch {
public:
    KVPreferenceBatch();
    // The outermost batch's end runs the writer; nothing it does escapes.
    ~KVPreferenceBatch();
    KVPreferenceBatch(const KVPreferenceBatch&) = delete;
    KVPreferenceBatch& operator=(const KVPreferenceBatch&) = delete;

    static bool IsOpen();

    // Writes the changes kept during the batch; installed by the platform store.
    using Writer = std::function<void()>;
    // Installs the writer (empty: none) and answers the previous one.
    static Writer SetWriter(Writer writer);
};
