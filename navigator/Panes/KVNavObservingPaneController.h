#pragma once
// KVNavObservingPaneController: a lower pane's model that observes notifications while subscribed.

#include <vector>

#include "Common/Notify/KVObserver.h"
#include "navigator/Panes/KVNavBottomPaneController.h"

// Subscribe registers the model with the notification centre for the names it observes (a second
// Subscribe registers nothing twice); Unsubscribe, and at the latest its destruction, takes every
// registration away. Main thread only.
class KVNavObservingPaneController : public KVNavBottomPaneController, public KVObserver {
public:
    ~KVNavObservingPaneController() override;

    void Subscribe() override;
    void Unsubscribe() override;

protected:
    // The notification names the model observes while subscribed.
    virtual std::vector<const char*> GetObservedNames() const = 0;

private:
    bool mSubscribed = false;
};
