#pragma once
// KVProgressUpdaterImp: throttled, nesting-aware progress that streams feed with positions.

#include <cstdint>
#include <string>

// Base of the platform's progress updaters. Start calls nest (only the outermost one starts the
// display), updates of one hundredth of the total or less since the last shown value are
// dropped, and the first Stop closes the display, also inside nested starts (the remaining Stop
// calls only unwind the depth, and updates until then are dropped).
class KVProgressUpdaterImp {
public:
    KVProgressUpdaterImp() = default;
    KVProgressUpdaterImp(const KVProgressUpdaterImp&) = delete;
    KVProgressUpdaterImp& operator=(const KVProgressUpdaterImp&) = delete;
    virtual ~KVProgressUpdaterImp() = default;

    // The two flags go to the platform unchanged (streams pass true, false); total is in the
    // units of the positions given to Update.
    void Start(const std::string& caption, bool firstFlag, int total, bool secondFlag);
    // Shows min(position, total) when it moved more than 1 % of the total since the last shown
    // value; drops the update otherwise.
    void Update(int position);
    // Closes the display when a Start is outstanding; does nothing otherwise.
    void Stop();

    std::int32_t GetTotal() const { return mTotal; }
    // How many Start calls are outstanding.
    std::int32_t GetDepth() const { return mDepth; }
    // The value last passed to UpdateDisplay (0 after the outermost Start).
    std::int32_t GetLast() const { return mLast; }
    // True from the outermost Start to the first Stop.
    bool IsShowing() const { return mShowing; }

    virtual void SetCaption(const std::string& caption) = 0;

protected:
    virtual void StartDisplay(const std::string& caption, bool firstFlag, int total, bool secondFlag) = 0;
    virtual void StopDisplay() = 0;
    // Shows `value` (0 ... total).
    virtual void UpdateDisplay(int value) = 0;

private:
    std::int32_t mTotal = 0;
    std::int32_t mDepth = 0;
    std::int32_t mLast = 0;
    bool mShowing = false;
};
