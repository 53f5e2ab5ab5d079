#pragma once
// KVLockedPageActions: the changes of the locked-page structure that the document's commands
// make, each at a text position of the screenplay text.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"

class KVLockedPageMgr;
class KVSPText;

// Reached through KVAbstractSingleton<KVLockedPageActions>::GetInstance (tests install their own).
// The form made by Create runs the text's locked-page manager; adjusting a page needs the page
// chooser dialog, which is not there yet, and does nothing. Main thread only.
class KVLockedPageActions : public KVAbstractSingleton<KVLockedPageActions> {
public:
    ~KVLockedPageActions() override = default;

    static std::unique_ptr<KVLockedPageActions> Create();

    // Locks every page (first lock) or the pages not yet locked.
    virtual void LockPages(KVSPText& text);
    // With all, or when only level 0 exists, removes every run; else the runs of the highest level.
    virtual void Unlock(KVSPText& text, bool all);
    virtual void RelockFrom(KVSPText& text, int offset);
    virtual void AddLockedPage(KVSPText& text, int offset);
    virtual void RemoveLockedPage(KVSPText& text, int offset);
    virtual void AdjustCurrentPage(KVSPText& /*text*/, int /*offset*/) {}
    // The run of the page holding the offset (the last run at or before it that is not removed;
    // the first when none is) takes the label.
    virtual void SetRunLabel(KVSPText& text, int offset, const std::string& label);

protected:
    static KVLockedPageMgr& ManagerOf(KVSPText& text);
};
