#pragma once
// StHideNotesFlag: base of the guards that set one "hidden" switch of a document's script notes
// for the life of the guard.

class KVScriptNoteMgr;
class KVSPDocument;

// Sets the switch of the document's script-text notes when it is clear, and clears it again on
// destruction only when it set it.
class StHideNotesFlag {
public:
    using IsHiddenFn = bool (KVScriptNoteMgr::*)() const;
    using SetHiddenFn = void (KVScriptNoteMgr::*)(bool);

    virtual ~StHideNotesFlag();
    StHideNotesFlag(const StHideNotesFlag&) = delete;
    StHideNotesFlag& operator=(const StHideNotesFlag&) = delete;

protected:
    // `isHidden` reads the switch and `setHidden` sets it on the notes of the document's text.
    StHideNotesFlag(KVSPDocument& document, IsHiddenFn isHidden, SetHiddenFn setHidden);

private:
    KVSPDocument& mDocument;
    SetHiddenFn mSetHidden;
    bool mChanged = false;
};
