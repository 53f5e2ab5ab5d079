#pragma once
// KVNavScriptNoteController: the model of the note editor below the script-note table.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "navigator/Panes/KVNavBottomPaneController.h"
#include "navigator/Panes/KVNavObservingPaneController.h"

class KVScriptNoteMgr;
struct KVScriptNote;

// Shows the current note of the front script pane (its name, colour, type and text), writes each
// changed value back as an undoable edit (1018 text, 1019 name, 1020 colour, 1021 type) announced
// with "Script Note Data Updated" (data: the note's id), and follows the script-note selection
// and navigation messages. The current note is mirrored into the front script pane. The controls
// are the platform's: the model keeps their values and states, a view subclass overrides the
// control operations to show them. Main thread only.
class KVNavScriptNoteController : public KVNavObservingPaneController {
public:
    static constexpr int kTextActionID = 1018;
    static constexpr int kNameActionID = 1019;
    static constexpr int kColorActionID = 1020;
    static constexpr int kTypeActionID = 1021;
    // The type menu's entry for the empty type, and the one that asks for a new type.
    static constexpr const char* kNoType = "None";
    static constexpr const char* kNewType = "New Type...";
    static constexpr const char* kGeneralRefresh = KVNotificationNames::kGeneralRefreshNavigator;
    static constexpr const char* kAllNotesUpdated = KVNotificationNames::kAllScriptNoteDataUpdated;

    // Takes the front script pane's note.
    KVNavScriptNoteController();
    KVNavScriptNoteController(const KVNavScriptNoteController&) = delete;
    KVNavScriptNoteController& operator=(const KVNavScriptNoteController&) = delete;
    ~KVNavScriptNoteController() override;

    // ---- the navigator's calls ----
    void RefreshData() override;
    void CommitEdits() override;
    void EditLostFocus() override { CommitEdits(); }
    // Applies name, colour, type and text, in that order.
    void PaneDeactivated(KVScriptPaneInterface* pane) override;
    // Selects the first note anchored in the paragraph at the caret.
    void ScriptChanged() override;
    int GetSceneIndexForPane(KVScriptPaneInterface*) override;
    void PaneActivated(KVScriptPaneInterface* pane) override;
    // Held back while the navigator window holds edits back.
    bool IsEditSaveEnabled() const override;
    void Notify(const KVNotification& notification) override;

    // The writer opened the colour panel from this pane: the next colour message it sends back
    // applies to the note (once).
    void RequestColor() { mColorRequested = true; }
    // The single steps of PaneDeactivated; each answers whether it changed the note.
    bool ApplyName();
    bool ApplyColor();
    bool ApplyType();
    bool ApplyText(KVScriptPaneInterface* pane);

    KVScriptNote* GetCurrentNote() const { return mNote; }
    KVScriptNoteMgr* GetNoteMgr() const { return mNotes; }
    bool IsFollowingCaret() const { return mFollowCaret; }

    // ---- controls (a view overrides these to show them; call the base) ----
    virtual void SetNameText(const std::string& text) { mName = text; }
    virtual std::string GetNameText() const { return mName; }
    // The index in the colour menu's colours, their count for "Custom...", -1 for none.
    virtual void SelectColorIndex(int index) { mColorIndex = index; }
    virtual int GetSelectedColorIndex() const { return mColorIndex; }
    // The type menu: the manager's types, then "New Type..."; the view rebuilds its menu here.
    virtual void RebuildTypeMenu() {}
    virtual void SelectType(const std::string& name) { mType = name; }
    virtual std::string GetSelectedType() const { return mType; }
    // The note's text, or none without a note; `plain` asks for the editor's plain format
    // (Arial 12, black on white), given for a note without text.
    virtual void LoadNoteText(const std::string* text, bool plain);
    virtual std::string GetNoteText() const { return mText; }
    virtual void EnableName(bool enabled) { mNameEnabled = enabled; }
    virtual void EnableColor(bool enabled) { mColorEnabled = enabled; }
    virtual void EnableText(bool enabled) { mTextEnabled = enabled; }
    virtual void EnableType(bool enabled) { mTypeEnabled = enabled; }
    virtual void FocusText() {}
    bool IsNameEnabled() const { return mNameEnabled; }
    bool IsColorEnabled() const { return mColorEnabled; }
    bool IsTextEnabled() const { return mTextEnabled; }
    bool IsTypeEnabled() const { return mTypeEnabled; }
    bool IsTextPlain() const { return mTextPlain; }
    // Selects the colour's entry ("Custom..." for another colour) and keeps the colour.
    void SelectColor(const KVColor& color);
    // The selected entry's colour; the kept custom colour for "Custom...".
    KVColor GetSelectedColor() const;

protected:
    std::vector<const char*> GetObservedNames() const override;

private:
    void SetCurrent(KVScriptNoteMgr* notes, KVScriptNote* note);
    void Navigate(int noteID, bool scroll);
    // Whether the name, colour and type steps may write to the held note.
    bool CanEdit() const;
    // The front script pane's script note manager; null without one.
    static KVScriptNoteMgr* FrontNotes();
    // Opens the undo scope on the front script, records the note and runs the change.
    template <class Change>
    void Edit(int actionID, const char* event, Change change);

    bool mFollowCaret = true;
    KVScriptNoteMgr* mNotes = nullptr;
    KVScriptNote* mNote = nullptr;
    KVColor mCustomColor = KVColor::None;
    bool mColorRequested = false;

    std::string mName;
    int mColorIndex = -1;
    std::string mType;
    std::string mText;
    bool mTextPlain = false;
    bool mNameEnabled = false;
    bool mColorEnabled = false;
    bool mTextEnabled = false;
    bool mTypeEnabled = false;
};
