#pragma once
// KVProgressUpdater: holder of the platform progress updater that streams feed.

#include <memory>
#include <string>

class KVProgressUpdaterImp;

// Owns one KVProgressUpdaterImp made through the dialog factory when the holder is made, and
// forwards to it. Streams make their holder on the first progress report.
class KVProgressUpdater {
public:
    // Asks the dialog factory for the updater (throws KVException when no factory is installed or
    // it makes none).
    KVProgressUpdater();
    // Over a given updater (not null).
    explicit KVProgressUpdater(std::unique_ptr<KVProgressUpdaterImp> imp);
    KVProgressUpdater(const KVProgressUpdater&) = delete;
    KVProgressUpdater& operator=(const KVProgressUpdater&) = delete;
    ~KVProgressUpdater();

    // Streams pass true and false for the two flags, which go to the platform unchanged.
    void Start(const std::string& caption, bool firstFlag, int total, bool secondFlag);
    void Update(int position);
    void Stop();
    void SetCaption(const std::string& caption);

private:
    std::unique_ptr<KVProgressUpdaterImp> mImp;
};
