#pragma once
// KVSpellCheckDialog: the walk of the spelling window through the front text's findings.

#include <climits>
#include <functional>
#include <memory>
#include <string>

#include "Common/Notify/KVObserver.h"
#include "Common/Spelling/KVSpellCheckEngine.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"

class KVFolioText;
class KVFolioTextSpellMgr;
class KVTextDisplay;

// Walks the findings of the front text one at a time: a misspelled word, a doubled word or a
// small sentence start, each selected in the text while the window shows it and the writer
// replaces, deletes, ignores or learns it. The walk goes from the paragraph of the caret to the
// end of the text and then, when the writer agrees, from its start to where it began; a selection
// limits it to the selection's paragraphs, after which it offers to go on with the rest. The
// control operations are the window's (no-ops here). Nothing edits a secured text. Main thread.
class KVSpellCheckDialog : public KVObserver {
public:
    using Range = KVGenericRange<int>;
    using DisplaySource = std::function<KVTextDisplay*()>;
    // The three questions at the end of a pass, answered Yes (true) or No.
    enum class Question { kGoOnAfterSelection, kFinished, kContinueFromStart };
    using Asker = std::function<bool(Question)>;

    // The front text display is looked up through the source at every call.
    explicit KVSpellCheckDialog(DisplaySource source);
    ~KVSpellCheckDialog() override;

    // The questions go to the asker (default: KVDialogUtils alerts).
    void SetAsker(Asker asker) { mAsker = std::move(asker); }

    // ---- The walk ----
    void BeginCheck();
    // The next finding; code 3 when the walk ended (IsFinished) or there is nothing to check.
    KVSpellResult FindNextProblem();
    void SelectProblem(const Range& range);
    // False only when the text is the walk's and its selection is the last finding.
    bool NeedsRestart(const KVFolioText* text) const;
    bool IsFinished() const { return mFinished; }
    static bool CanLearn(int code) { return code == KVSpellResult::kMisspelled; }
    const Range& GetCheckRange() const { return mCheckRange; }

    // ---- The writer's actions on the selected finding ----
    // The selection becomes the replacement with the found word's capitals (empty: deleted).
    virtual void Replace(const KVString& replacement);
    // Every whole-word occurrence of the selected text, without regard to case.
    virtual void ReplaceAll(const KVString& replacement);
    // The selected text, without what follows its last ".", goes to the user dictionary.
    virtual void Learn();
    virtual void IgnoreAll();
    virtual void Ignore();
    virtual KVString GetSelectedText() const;
    // Deletes the selection, with the character before it when asked (a doubled word's space).
    virtual void DeleteProblem(bool withCharacterBefore);
    virtual void Skip();

    // ---- The window's controls ----
    virtual void SelectionChanged() {}
    virtual void SetSpellingProblem(int) {}
    virtual void EnableStartButton(bool) {}
    virtual void EnableLearnButton(bool) {}
    virtual void EnableChangeToField(bool) {}
    virtual void EnableGuessTable(bool) {}
    virtual void ClearSuggestions() {}
    virtual void SetErrorWord(const KVString&) {}
    virtual void SetChangeTo(const KVString&) {}
    virtual bool HasControls() const { return true; }
    void Enable();
    void Disable();
    void Refresh();

    // "Selection Changed", "Active Document Changed", "Pane Activated", "Active Panel Changed".
    void Notify(const KVNotification& notification) override;

    KVTextDisplay* GetTextDisplay() const;
    KVFolioText* GetText() const;
    // The walk's text, while a walk is under way.
    KVFolioText* GetWalkText() const;

    // Text checked in one go while nothing is found: whole paragraphs up to about this many units.
    static constexpr int kChunkUnits = 8000;

private:
    bool AskAtEnd();
    bool Ask(Question question);
    Range GetSelection() const;
    void SetSelection(const Range& range);
    void Beep() const;
    KVFolioText* GetEditableWalkText() const;
    void PostDocModified() const;
    void RecheckVisible();
    void MoveOnAfterIgnoring();
    // The paragraph range (without its return) around an offset.
    Range ParagraphAt(int offset) const;

    DisplaySource mSource;
    Asker mAsker;
    std::shared_ptr<KVFolioTextSpellMgr> mManager;
    bool mSelectionOnly = false;
    Range mCheckRange{INT_MAX, 0};
    Range mLastFound{INT_MAX, 0};
    // The selection a selection-only walk is limited to.
    Range mScope{INT_MAX, 0};
    int mWrapMarker = -1;
    bool mWrapAccepted = false;
    bool mWrappedPass = false;
    bool mFinished = false;
};
