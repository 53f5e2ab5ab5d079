#pragma once
// KVProgressInterface: a progress display driven directly or through the progress notifications.

#include <string>

#include "Common/Notify/KVObserver.h"
#include "Common/Text/KVGenericRange.h"

// A progress display (implemented by the platform's progress dialogs). While it exists it hears
// every "Start Progress", "Increment Progress" and "Stop Progress" posted through the
// process-wide notification centre, whatever the sender, so that code deep inside a computation
// can report progress without knowing the display. Main thread only.
class KVProgressInterface : public KVObserver {
public:
    KVProgressInterface(const KVProgressInterface&) = delete;
    KVProgressInterface& operator=(const KVProgressInterface&) = delete;
    // Removes the three registrations.
    ~KVProgressInterface() override;

    // Handles the three progress notifications; other names are ignored.
    void Notify(const KVNotification& notification) override;

    // The display's first and last value; {0, 0} makes an indeterminate display.
    virtual void SetRange(const KVGenericRange<int>& range) = 0;
    // Advances the display by `steps` (may be 0).
    virtual void Increment(int steps) = 0;
    // Sets the caption and shows the display.
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetValue(int value) = 0;
    // SetValue(100).
    virtual void Stop();

    // SetRange(range), then SetCaption(caption).
    void Start(const std::string& caption, const KVGenericRange<int>& range);

protected:
    // Registers for the three progress names with no sender filter.
    KVProgressInterface();
};
