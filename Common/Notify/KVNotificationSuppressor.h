#pragma once
// Scope that suppresses posting on a notification centre while it lives.

class KVNotificationCenter;

// Used around bulk edits so that their notifications are not posted: pushes the flag on the
// centre's suppression stack and pops it again when the scope ends. Posts made meanwhile are
// dropped, not deferred. Scopes nest.
class KVNotificationSuppressor {
public:
    enum class Mode { kSuppress, kAllow };

    explicit KVNotificationSuppressor(KVNotificationCenter& center, Mode mode = Mode::kSuppress);
    KVNotificationSuppressor(const KVNotificationSuppressor&) = delete;
    KVNotificationSuppressor& operator=(const KVNotificationSuppressor&) = delete;
    ~KVNotificationSuppressor();

private:
    KVNotificationCenter& mCenter;
};
