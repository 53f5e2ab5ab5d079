#pragma once
// KVPrintingFlag: the process-wide "drawing for print" switch.

// Tells drawing code that it draws for a printer (KVGraphics::IsPrinting reports it). Whoever
// prints sets it for the time it prints and then restores the previous value, normally through a
// KVPrintingFlag::Scope. It starts false. Main thread only; a plain boolean, no lock.
class KVPrintingFlag {
public:
    static bool IsSet();
    static void Set(bool printing);

    // Sets the flag for its lifetime and restores the value it found when it ends.
    class Scope {
    public:
        explicit Scope(bool printing = true);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool mSaved;
    };

    KVPrintingFlag() = delete;
};
