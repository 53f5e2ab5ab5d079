#pragma once
// StSuspendRevisionMode: revision mode off for a block of automatic changes to a script's text.

class KVScript;

// Switches the revision mode of the script's text off for the guard's life when it is on, so
// that the changes made meanwhile carry no revision mark, and on again at the end, with an empty
// selection inside the text set again at its place. Guards nest: an inner guard finds the mode
// already off and restores nothing; only the one that switched it off switches it back.
class StSuspendRevisionMode {
public:
    // The script is not owned and outlives the guard; a script without a text is left alone.
    explicit StSuspendRevisionMode(KVScript& script);
    ~StSuspendRevisionMode();
    StSuspendRevisionMode(const StSuspendRevisionMode&) = delete;
    StSuspendRevisionMode& operator=(const StSuspendRevisionMode&) = delete;

    // Whether this guard switched the mode off.
    bool TurnedOff() const { return mTurnedOff; }

private:
    KVScript& mScript;
    bool mTurnedOff = false;
};
