#pragma once
// KVLockedPageActions: the changes of the locked-page structure that the document's commands
// make, each at a text position of the screenplay text.

#include <memory>
#include <string>

#include "Common/Core/KVAbstractSingleton.h"
#include "script/Pages/KVLockedPageMgr.h"

class KVLockedPageMgr;
class KVSPText;

// Reached through KVAbstractSingleton<KVLockedPageActions>::GetInstance (tests install their own).
// The form made by Create runs the text's locked-page manager; adjusting a page asks which locked
// page through the page chooser the platform installs, and relocking which page to start from
// through the relock chooser (seams the program's start-up fills).
// Main thread only.
class KVLockedPageActions : public KVAbstractSingleton<KVLockedPageActions> {
public:
    ~KVLockedPageActions() override = default;

    static std::unique_ptr<KVLockedPageActions> Create();

    // Locks every page (first lock) or the pages not yet locked.
    virtual void LockPages(KVSPText& text);
    // With all, or when only level 0 exists, removes every run; else the runs of the highest level.
    virtual void Unlock(KVSPText& text, bool all);
    // Relocks from the offset, asking through the relock chooser which locked page to relock from
    // when the offset lies between two; without a chooser it does not ask.
    virtual void RelockFrom(KVSPText& text, int offset);
    virtual void AddLockedPage(KVSPText& text, int offset);
    virtual void RemoveLockedPage(KVSPText& text, int offset);
    // Offers the locked pages around the offset through the page chooser; the chosen page then
    // starts at the paragraph of the selection. Without a chooser nothing changes.
    virtual void AdjustCurrentPage(KVSPText& text, int offset);
    // The run of the page holding the offset (the last run at or before it that is not removed;
    // the first when none is) takes the label.
    virtual void SetRunLabel(KVSPText& text, int offset, const std::string& label);

    // The dialog that lists page labels and answers the chosen row; empty removes it.
    static void SetPageChooser(KVLockedPageMgr::PageChooser chooser);
    static bool HasPageChooser();
    // The dialog that asks which locked page relocking starts from; empty removes it.
    static void SetRelockChooser(KVLockedPageMgr::PageChooser chooser);
    static bool HasRelockChooser();

protected:
    static KVLockedPageMgr& ManagerOf(KVSPText& text);
};
