#pragma once
// KVTagEditController: the platform-free half of a script window's tag editor.

#include <string>
#include <utility>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Text/KVGenericRange.h"

class KVTagDisplayMgr;

// Decides whether tagging is possible now and carries out the editor's three edits, each one undo
// step that refreshes the window's tag display: tag a range with a named tag of a category, tag
// every occurrence of a text after a confirmation, and take one tag off a range. The platform half
// shows the editor. Main thread only.
class KVTagEditController {
public:
    static constexpr const char* kTagItemWasDeleted = KVNotificationNames::kTagItemWasDeleted;
    // A scroll of this much or more on either axis closes the editor.
    static constexpr int kScrollSlack = 50;
    // The editor lists at most this many overlapping tags before its list scrolls.
    static constexpr int kMostOverlappingRows = 5;

    // The window's display manager (not owned; it owns the controller).
    explicit KVTagEditController(KVTagDisplayMgr& displayMgr) : mDisplayMgr(displayMgr) {}
    virtual ~KVTagEditController() = default;
    KVTagEditController(const KVTagEditController&) = delete;
    KVTagEditController& operator=(const KVTagEditController&) = delete;

    // Tag mode on, editing not locked, the active pane editable and no spelling panel shown.
    virtual bool CanEdit();
    virtual bool IsSpellingPanelShown() = 0;
    virtual bool BeginEdit(const KVGenericRange<int>& range) = 0;
    virtual void EndEdit() = 0;
    virtual bool IsShown() = 0;
    virtual void Refresh() = 0;
    // Whether the window's active pane takes edits; the base answers true.
    virtual bool IsPaneEditable() { return true; }

    // The name (trimmed) becomes a tag of the category when none of that name exists there.
    virtual bool TagSelection(const KVGenericRange<int>& range, const std::string& name,
                              const KVUUID& category);
    // Every occurrence of the target (ignoring case, not overlapping) after the writer confirmed.
    virtual bool TagAll(const std::string& name, const KVUUID& category, const std::string& target);
    virtual void DeleteTag(const KVGenericRange<int>& range, const KVUUID& definition);

    // Closes the editor when the text scrolled kScrollSlack or more, on either axis, from where it
    // was when editing began.
    void CheckScrollPosition(const KVGenericPoint<int>& position);
    const KVGenericPoint<int>& GetRememberedScrollPosition() const { return mScrollPosition; }

    bool TagRange(const KVGenericRange<int>& range, const std::string& name, const KVUUID& category);
    KVTagDisplayMgr& GetDisplayMgr() const { return mDisplayMgr; }

    // The UTF-16 offsets of the matches of the target in the script's text, from its start, letter
    // case ignored, each search going on at the end of the previous match; none for an empty target.
    std::vector<int> FindOccurrences(const std::string& target) const;
    // A text of more than 70 characters as its first 33, "..." and its last 34.
    static std::string Abbreviate(const std::string& text);
    // The confirmation's informative text.
    static std::string TagAllMessage(const std::string& name, std::size_t count, const std::string& target);

    // The name the editor offers for a selected text: trimmed of tab, carriage return and blank at
    // both ends, each carriage return left inside it a blank.
    static std::string OfferedName(const std::string& selected);
    // Whether the editor stays after the text scrolled from `remembered` to `now`.
    static bool KeepsEditor(const KVGenericPoint<int>& remembered, const KVGenericPoint<int>& now);
    // Whether Tag All is offered for a target of that many UTF-16 units in a text of that length:
    // the target must be shorter than half the text.
    static bool AllowsTagAll(std::size_t targetLength, int textLength);
    // The editor's height for the number of overlapping tags: as laid out (room for one row) for
    // one, a row shorter for none, up to kMostOverlappingRows - 1 rows taller.
    static int EditorHeight(int laidOutHeight, int rowHeight, int overlapping);

protected:
    // Kept by BeginEdit.
    void RememberScrollPosition(const KVGenericPoint<int>& position) { mScrollPosition = position; }

private:
    void RefreshAfterEdit();
    KVUUID FindOrAddDefinition(const std::string& name, const KVUUID& category);

    KVTagDisplayMgr& mDisplayMgr;
    KVGenericPoint<int> mScrollPosition;
};
