#pragma once
// KMFolioDependancyMgr: starts the text objects' engine once for the application.

// Start brings up the engine's memory manager and globals and the text objects' hooks (the text
// panes' editing commands are the program's assembly's, KMApplicationParts). Stop does nothing: the engine
// serves until the process ends, so no text that outlives the application object can find it gone. Main
// thread only.
class KMFolioDependancyMgr {
public:
    KMFolioDependancyMgr() = default;
    KMFolioDependancyMgr(const KMFolioDependancyMgr&) = delete;
    KMFolioDependancyMgr& operator=(const KMFolioDependancyMgr&) = delete;
    virtual ~KMFolioDependancyMgr() = default;

    virtual void Start();
    virtual void Stop() {}

    bool IsStarted() const { return mStarted; }
    void SetStarted(bool started) { mStarted = started; }

private:
    bool mStarted = false;
};
