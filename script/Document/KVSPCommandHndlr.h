#pragma once
// KVSPCommandHndlr: the screenplay document's own commands (script notes, labels, scene numbers,
// revisions, locked pages, tag mode, reverting paragraphs, character extensions) and the states
// of their menu items.

#include <cstdint>
#include <string>
#include <vector>

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/UI/KVCommandID.h"

class KVCommandUIObject;
class KVElement;
class KVPageRun;
class KVSPDocument;
class KVSPParagraphRun;
class KVSPText;
class KVScript;

// Works on the document it belongs to and keeps no state of its own. An execute operation of a
// document that is secured, or shared in a collaboration session, is refused: it beeps and
// changes nothing. Operations that change the locked-page structure empty the undo
// and redo stacks once, after the change, so that no record made before or during it survives.
// The document is marked modified only when the script changed. Main thread only.
class KVSPCommandHndlr {
public:
    // Localized lists of the "Korvel" strings. The question before unlocking all pages has an
    // entry of its own (list 6 is the writing progress text).
    static constexpr int kUnlockAPagesQuestion = 7;
    static constexpr int kUnlockPageQuestion = 8;
    static constexpr int kAddLockedPageQuestion = 9;
    static constexpr int kAdjustLockedPageQuestion = 10;
    static constexpr int kRelockQuestion = 11;
    static constexpr int kLockAddedPagesTitle = 45;
    static constexpr int kLockPagesTitle = 46;
    static constexpr int kSceneNumberPrompt = 245;
    static constexpr int kDeleteNumbersQuestion = 246;
    static constexpr int kDeleteNumbersOfElement = 247;
    static constexpr int kRenumberQuestion = 248;
    static constexpr int kRenumberInformative = 249;
    static constexpr int kLabelTitle = 250;
    static constexpr int kLabelPrompt = 251;
    static constexpr int kRevisionModeQuestion = 253;
    static constexpr int kRevisionModeInformative = 254;
    static constexpr int kAlreadyLockedAlert = 255;
    static constexpr int kLockedPageNumberPrompt = 257;
    // Platform string resources of the input dialogs' titles.
    static constexpr int kSceneNumberTitleResource = 132;
    static constexpr int kLockedPageNumberTitleResource = 137;
    static constexpr const char* kTagModeChanged = KVNotificationNames::kTagModeChanged;
    static constexpr const char* kShowScriptNotes = "Show ScriptNotes";
    static constexpr const char* kHideScriptNotes = "Hide ScriptNotes";
    // Undo actions of the groups the commands open.
    static constexpr int kExtensionAction = 16;
    // A label proposed from a paragraph's text is at most this long before "..." is added.
    static constexpr int kMaxLabelLength = 28;

    explicit KVSPCommandHndlr(KVSPDocument& document);
    KVSPCommandHndlr(const KVSPCommandHndlr&) = delete;
    KVSPCommandHndlr& operator=(const KVSPCommandHndlr&) = delete;

    KVSPDocument& GetDocument() const { return mDocument; }

    // Sets the state of an item of the handler's table and answers true; answers false and leaves
    // the item alone for any other id.
    bool UpdateCommand(KVCommandUIObject& item);
    // Enabled and checked exactly when the caret paragraph has the element.
    void UpdateElementCommand(KVCommandUIObject& item, const KVElement& element);

    // ---- Script notes and omitted scenes ----
    // Repaginates and refreshes only when the flag changes.
    void SetScriptNotesHidden(bool hide);
    void ToggleScriptNotes();
    void ToggleOmittedScenesHidden();
    // Shows the notes and adds a note (anchored at the caret paragraph, or general) as one undo step.
    enum class NoteKind { kGeneral, kAnchored };
    void AddScriptNote(NoteKind kind);

    // ---- Labels, scene numbers and alternates ----
    void LabelParagraph();
    // Edits the label of the nearest labelled paragraph at or before the caret; beeps when none.
    void EditNearestLabel();
    void EditSceneNumber();
    // After confirmation, clears the scene numbers of the element's paragraphs.
    void DeleteSceneNumbers(const KVElement& element);
    // Numbers the element's paragraphs from the caret or from the start; replacing existing numbers
    // is confirmed first.
    enum class NumberingStart { kTextStart, kCurrentScene };
    void NumberScenes(const KVElement& element, bool keepExisting, const std::string& startNumber,
                      NumberingStart start, bool restartNumbering, const KVElement* restartElement);
    // At a paragraph with paragraph data: stores its shown version as an alternate, or removes
    // the shown version.
    void AddAlternate();
    void RemoveAlternate();
    // The label proposed for the caret paragraph.
    std::string MakeParagraphLabelText();
    // The label proposed for a paragraph's text: trimmed, cut after an early sentence end, and
    // shortened at a word with "..." when long.
    static std::string MakeLabelText(const std::string& paragraphText);

    // ---- Omitted scenes ----
    void OmitCurrentScene();
    // Restores an omitted scene; otherwise shows the notes and folds the scene into an
    // omitted-scene marker as one undo step. Nothing for an index outside the scene list.
    void OmitScene(int index);

    // ---- Revisions ----
    void ToggleRevisionMode();
    // Marks the selection with the active revision set, as one undo step.
    void MarkRevised();
    // Clears the selection's revision marks, the revision of the locked pages wholly inside it
    // and its deleted-text records, as one undo step.
    void ClearRevised();

    // ---- Locked pages ----
    void LockPages();
    void UnlockAPages();
    void UnlockAllPages();
    void RelockPages();
    void AdjustCurrentLockedPage();
    void AddLockedPage();
    void UnlockPage();
    void EditLockedPageNumber();

    // ---- Tags and paragraphs ----
    void ToggleTagMode();
    void TagAllCharacters();
    // Gives every paragraph of the selection its element's formats again, last paragraph first,
    // as one undo step; with also clear formatting the character formatting is cleared first.
    enum class Formatting { kKeep, kClear };
    void RevertParagraph(Formatting formatting);

    // ---- Character extensions ----
    void AddContdExtension();
    void AddOSExtension();
    void AddLowerOSExtension();
    void AddVOExtension();
    void AddLowerVOExtension();
    void UpdateContdExtensionCommand(KVCommandUIObject& item);
    void UpdateOSExtensionCommand(KVCommandUIObject& item);
    void UpdateLowerOSExtensionCommand(KVCommandUIObject& item);
    void UpdateVOExtensionCommand(KVCommandUIObject& item);
    void UpdateLowerVOExtensionCommand(KVCommandUIObject& item);
    // Removes the extension from the caret's cue when the cue holds it, else strips every known
    // extension and appends this one (one undo step; in lower case when asked).
    // Answers whether the cue changed.
    enum class LetterCase { kAsStyled, kKeepLower };
    bool ToggleExtension(const std::string& extension, LetterCase letterCase);
    // Enabled; checked when the caret's cue holds the extension.
    void UpdateExtensionCommand(KVCommandUIObject& item, const std::string& extension);
    // The cue without its known extensions and trailing blanks.
    std::string StripExtensions(std::string cue) const;

private:
    struct ItemState;
    using Rule = void (KVSPCommandHndlr::*)(KVCommandUIObject& item, const ItemState& state);
    static Rule FindRule(KVCommandID id);

    ItemState GetItemState() const;
    void UpdateUndoRedo(KVCommandUIObject& item, const ItemState& state);
    void UpdateSelectScene(KVCommandUIObject& item, const ItemState& state);
    void UpdateByDefaultRule(KVCommandUIObject& item, const ItemState& state);
    void UpdateWhenNotCollaborating(KVCommandUIObject& item, const ItemState& state);
    void UpdateSpeech(KVCommandUIObject& item, const ItemState& state);
    void UpdateRevisionMode(KVCommandUIObject& item, const ItemState& state);
    void UpdateTagMode(KVCommandUIObject& item, const ItemState& state);
    void UpdateTagAllCharacters(KVCommandUIObject& item, const ItemState& state);
    void UpdateOmitScene(KVCommandUIObject& item, const ItemState& state);
    void UpdateMarkRevised(KVCommandUIObject& item, const ItemState& state);
    void UpdateClearRevised(KVCommandUIObject& item, const ItemState& state);
    void UpdateExtension(KVCommandUIObject& item, const ItemState& state);
    void UpdateScriptNotes(KVCommandUIObject& item, const ItemState& state);
    void UpdateLockPages(KVCommandUIObject& item, const ItemState& state);
    void UpdateUnlockAPages(KVCommandUIObject& item, const ItemState& state);
    void UpdateWhenLocked(KVCommandUIObject& item, const ItemState& state);
    void UpdateEditLockedPageNumber(KVCommandUIObject& item, const ItemState& state);
    void UpdateAddAlternate(KVCommandUIObject& item, const ItemState& state);
    void UpdateRemoveAlternate(KVCommandUIObject& item, const ItemState& state);
    void UpdateCollaboration(KVCommandUIObject& item, const ItemState& state);

    // Refused commands beep and answer true.
    bool RefuseWhenNotEditable() const;
    bool HasLockedPages() const;
    bool IsCaretPageLocked() const;
    int GetCaret() const;
    void Repaginate();
    void RedrawWindow();
    void PostFromScript(const char* name);
    void PostFromText(const char* name);
    // Runs the change of the locked pages; when the runs differ afterwards, empties the undo and
    // redo stacks once, posts "Script Changed" from the sender and marks the document modified.
    enum class Sender { kScript, kText };
    template <class Change>
    bool ChangeLockedPages(Sender sender, Change&& change);
    void ForgetEditHistory();
    void UnlockPages(bool all);
    // Whether the document is editable (else a beep), has locked pages and the writer agrees to
    // the question (a string index).
    bool MayChangeLockedPages(int question) const;
    void EditLabel();
    void RevertOneParagraph(int start, Formatting formatting);
    KVSPParagraphRun* GetCaretRun() const;
    bool StartsWithOmittedScene(KVGenericRange<int> range) const;
    bool SetRevisionMark(std::int32_t mark, KVGenericRange<int> range);
    // From the run's start to the start of the page after it.
    KVGenericRange<int> GetLockedPageRange(const KVPageRun& run) const;
    bool ClearLockedPageRevisions(KVGenericRange<int> range);
    std::vector<std::string> GetSceneNumbers() const;
    bool HasAlternate() const;
    std::string GetCaretParagraphText() const;
    std::string GetContdExtension() const;
    void RunExtensionCommand(const std::string& extension, LetterCase letterCase);
    void ReplaceCaretParagraphText(const std::string& text);

    KVSPDocument& mDocument;
};
