#pragma once
// KVXMLLeftOut: what one read of a document element passed over or replaced, told to the writer
// once when the read ends.

#include <set>
#include <string>
#include <utility>

// Every reader of an element that drops a damaged value, or puts another in its place, counts it
// here and calls Tell when its read is done: one warning per element and open, naming what was
// left out ("Some tag data in this document could not be read and was left out."), however many
// values were. Made on the stack or held by the reader for one read. Readers that run many
// times in one open (each note's) tell the same warning once while the open's OneOpen stands.
class KVXMLLeftOut {
public:
    // While it stands (the open of one document, on its thread), each warning shows once,
    // however many readers tell it.
    class OneOpen {
    public:
        OneOpen();
        ~OneOpen();
        OneOpen(const OneOpen&) = delete;
        OneOpen& operator=(const OneOpen&) = delete;

    private:
        friend class KVXMLLeftOut;
        std::set<std::string> mShown;
        OneOpen* mOuter;
    };

    // `what` names the element's data ("tag data", "board data").
    explicit KVXMLLeftOut(std::string what) : mWhat(std::move(what)) {}

    void Count(int values = 1) { mCount += values; }
    int GetCount() const { return mCount; }

    // The warning's text for the data named.
    static std::string MessageFor(const std::string& what);
    std::string GetMessage() const { return MessageFor(mWhat); }

    // Shows the warning when anything was counted; a second call shows nothing.
    void Tell();

private:
    std::string mWhat;
    int mCount = 0;
    bool mTold = false;
};
