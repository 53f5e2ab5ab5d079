#pragma once
// KVStreamProgress: the progress display a stream feeds with its byte position.

#include <memory>

class KVProgressUpdater;
class KVStringID;

// Wraps the progress updater of one stream: made on the first progress report, started with a
// caption and a byte total, fed with positions, stopped. Keeps the updater's header out of the
// stream headers.
class KVStreamProgress {
public:
    KVStreamProgress();
    ~KVStreamProgress();
    KVStreamProgress(const KVStreamProgress&) = delete;
    KVStreamProgress& operator=(const KVStreamProgress&) = delete;

    // Starts the display with the localized caption and a total in bytes.
    void Start(const KVStringID& caption, int total);
    void Update(int position);
    void Stop();

private:
    std::shared_ptr<KVProgressUpdater> mUpdater;  // made on Start; sole owner
};
