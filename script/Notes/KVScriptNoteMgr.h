#pragma once
// KVScriptNoteMgr: the script notes of a screenplay text.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/App/KVPeriodicAction.h"
#include "Common/App/KVPeriodicActionInvoker.h"
#include "Common/Notify/KVObserver.h"

#include "Common/Graphics/KVGeometry.h"
#include "Common/Text/KVGenericRange.h"

#include "Common/Notify/KVNotificationNames.h"
#include "Common/Streams/KVStreamObject.h"
#include "script/Notes/KVNoteMarker.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteWindow.h"

class KVElementParagraphs;
class KVEmbeddedTextRef;
class KVFolioText;
class KVPositionSpec;
class KVSPParagraphRun;
class KVSPText;

// Keeps the notes of one screenplay text by id, anchors them to paragraphs (the paragraph's run
// lists the ids anchored in it, so an anchor moves with its paragraph as the text is edited) and
// holds the notes-hidden and omitted-scenes-hidden switches.
// Record: the notes-hidden flag, the omitted-scenes-hidden flag (bools), an int32 note count,
// then per note its id, its anchor (int32 each) and its text (string).
// The number, page and scene of every note are brought up to date at once after each change the
// manager makes, and otherwise twice a second after anything the notes depend on may have changed
// (the script, an undo, the active document). Those of a script just loaded are worked out when
// its notes are first asked for (the open reads none of them), as a rebuild then gives them.
class KVScriptNoteMgr : public KVStreamObject, public KVObserver, public KVPeriodicAction {
public:
    // Posted with the manager as sender whenever a note is added or removed.
    static constexpr const char* kNoteDataUpdated = KVNotificationNames::kScriptNoteDataUpdated;
    // Posted with the script as sender when the script has been loaded (its notes' table then made
    // when first asked for) and by the first rebuild after each activation of a document.
    static constexpr const char* kAllNoteDataUpdated = KVNotificationNames::kAllScriptNoteDataUpdated;
    static constexpr const char* kActiveDocumentChanged = KVNotificationNames::kActiveDocumentChanged;
    static constexpr const char* kUndoOccurred = KVNotificationNames::kUndoOccurred;
    // Rebuilds per second while something changed.
    static constexpr double kRebuildFrequency = 2.0;
    // The note type every script offers.
    static constexpr const char* kNoType = "None";
    // The id that asks for a new one.
    static constexpr std::int32_t kNewID = -1;
    enum class Anchoring { kGeneral, kAnchored };

    explicit KVScriptNoteMgr(KVSPText& text);
    KVScriptNoteMgr(const KVScriptNoteMgr&) = delete;
    KVScriptNoteMgr& operator=(const KVScriptNoteMgr&) = delete;
    ~KVScriptNoteMgr() override;

    // A damaged record throws KVException "Corrupted file" and leaves the manager as it was.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // The note of the id; null for -1 or an unknown id. The notes these queries hand out carry
    // their numbers, pages and scenes.
    KVScriptNote* GetNote(std::int32_t id);
    int GetNoteCount() const { return static_cast<int>(mNotes.size()); }
    // The notes in id order (notes that share an id in the order they were added).
    std::vector<KVScriptNote*> GetNotesInIDOrder();
    // The n-th of them (0 <= n < GetNoteCount()); null outside. Sorts on every call: walk all
    // notes with GetNotesInIDOrder.
    KVScriptNote* GetNoteAt(int n);

    virtual bool IsHidden() const { return mHidden; }
    virtual void SetHidden(bool hidden) { mHidden = hidden; }
    bool AreOmittedScenesHidden() const { return mOmittedScenesHidden; }
    void SetOmittedScenesHidden(bool hidden) { mOmittedScenesHidden = hidden; }

    // Adds a note made now under the id (a new one for kNewID or an id already taken), anchored to the
    // paragraph at the position when asked (general when no paragraph is there); answers its id.
    std::int32_t CreateNote(Anchoring anchoring, std::int32_t id, int position);
    // Adds a note read from a file: a copy of it under a new id, its text, colour, type, name,
    // author, times, definition id and flags kept; anchored to the text's last paragraph (the one
    // being read) when asked. Answers the new id.
    std::int32_t AddReadNote(const KVScriptNote& note, Anchoring anchoring);
    // The same anchored to the paragraph that starts at the UTF-16 offset, for a reader that puts
    // paragraphs in before their notes.
    std::int32_t AddReadNoteAt(const KVScriptNote& note, int paragraphStart);
    // The same for a reader that puts paragraphs in before their notes and knows the paragraph
    // (the text's paragraph at its start, its break included): a note of a paragraph at or after
    // every run (as a reader that reads the text in order meets them) is listed in its run at
    // once, the run added at the end when the paragraph has none; any other is listed only by
    // ListReadNotes, with every note added so since: one insertion of the runs they lack, not one
    // moving every later run a note. Until then its anchor is the paragraph's start. The note is
    // taken over (a reader moves in the one it read). Announces nothing: the listing does, once.
    std::int32_t AddReadNoteListedLater(KVScriptNote note, const KVGenericRange<int>& paragraph);
    // Lists the notes AddReadNoteListedLater left to it in their paragraphs' runs, in the order
    // they were added (a note whose offset is outside the text becomes general), then announces
    // the change once for every note that call added. Everything here that reads or changes the
    // anchors lists them first.
    void ListReadNotes();
    // Turns each script-note reference (type 1) that a text read from an older document carries
    // into a note anchored to the reference's paragraph, with the reference's text and the type
    // of its note-marker definition, never a creation time; the references' characters go, the
    // selection stays. A damaged reference is left in place. Answers how many notes were made.
    int ImportEmbeddedNotes();
    // Detaches the note from its paragraph, removes it and announces the change.
    void DeleteNote(KVScriptNote& note);
    // Attaches the note to the paragraph at the position (a note without an id gets a new one);
    // false when no paragraph is there.
    bool AnchorNote(KVScriptNote& note, int position);
    // Detaches the note from its paragraph; the anchor becomes -1.
    void UnanchorNote(KVScriptNote& note);
    // The start of the paragraph the note of the id is anchored to; -1 for a general note or an
    // unknown id.
    int GetNoteAnchor(std::int32_t id);
    // Every anchored note's paragraph start by id, from one walk over the paragraph runs (what
    // GetNoteAnchor answers for each, without a walk per note).
    std::map<std::int32_t, int> GetNoteAnchors();
    // Brings every anchored note's offset up to its paragraph's, and lists the note in the run of
    // the paragraph at its offset when no run lists it (after reading, or when the paragraph it
    // was in has gone): a note is never lost from its place in the text.
    void RebuildAnchors();

    // ---- Snapshots (undo) ----
    // Copies of the notes in their order (a list, not a map by id: notes read from a file may
    // share an id, and none may be lost). Their numbers, pages and scenes are as last worked out
    // (none yet for a script just loaded): SetNoteCopies works them out again.
    using NoteCopies = std::vector<KVScriptNote>;
    NoteCopies GetNoteCopies() const;
    // Replaces the notes by copies of the given ones (anchors as given) and announces the change.
    void SetNoteCopies(const NoteCopies& notes);

    // ---- Numbers, pages and scenes ----
    // Gives every note its number (its place among the anchored notes in text order: runs in
    // order, the ids of a run in list order; an id without a note does not count), and the page
    // label and scene number of its paragraph; notes not anchored get -1 and empty texts. Nothing
    // while the script is being read. Posts kAllNoteDataUpdated once per activation.
    void RebuildNoteTable();
    // Whether the table of the script just loaded is still to be made (by the first query).
    bool IsNoteTableDeferred() const { return mTableDeferred; }
    void Notify(const KVNotification& notification) override;
    // The periodic pass: a rebuild with fresh scene labels when something changed.
    void Perform() override;
    bool IsReady() override { return mChanged; }

    // ---- Types ----
    // The names of the note types in use, in order of first use; "None" at first. An empty name
    // or one listed already is not added; removing takes away every entry equal to the name.
    void AddNoteType(const std::string& type);
    void RemoveNoteType(const std::string& type);
    const std::vector<std::string>& GetNoteTypes() const { return mNoteTypes; }

    // ---- Finding ----
    // The start of the first paragraph whose run lists the note's id; -1 when none does. The
    // selection is left as it is: the callers select what they go to.
    int LocateNoteParagraph(const KVScriptNote& note) const;

    // When a character is renamed: in the name, type and text of every note that holds the
    // search text as a whole word (ignoring case), the search text becomes the replacement, an
    // upper-case match upper-case. The rest of each note is left as it is (a styled text keeps
    // its runs where nothing matched), and only the notes that changed are stamped. Answers how
    // many notes changed.
    int ReplaceTextInNotes(const std::string& search, const std::string& replacement);

private:
    std::int32_t MakeNewID();
    // The note of the id, as GetNote finds it, without bringing the table up to date.
    KVScriptNote* FindNote(std::int32_t id) const;
    // The notes by id (the first in the notes' order among equal ids), made on the first look-up
    // after a note came, went or took another id: a save looks up every note it writes.
    const std::vector<std::pair<std::int32_t, KVScriptNote*>>& NotesByID() const;
    // Forgets the notes by id: every change of the notes or of an id calls it.
    void NotesChanged() { mByID.reset(); }
    // Whether the notes can be numbered: the text has paragraph runs and is not being read.
    bool CanNumberNotes() const;
    // Gives every note its number, page and scene (RebuildNoteTable without the announcing).
    void FillNoteTable();
    // The table of a script just loaded, made now when it is still to be made.
    void FillDeferredNoteTable();
    // What a rebuild does once the table is made: kAllNoteDataUpdated once per activation.
    void FinishRebuild();
    // What a rebuild on loading does, the table left to the first query of the notes.
    void DeferNoteTable();
    // The last paragraph a rebuild looked up and its scene heading (-1 for none yet).
    struct SceneWalk {
        int paragraph = -1;
        int heading = -1;
        // The text's paragraphs with their elements when a walk of them is kept for the text as
        // it is (the scene list's): the headings are found in it, not by reading the text back.
        std::shared_ptr<const KVElementParagraphs> paragraphs;
        int index = -1;  // the paragraph's index in them
        // Without such a walk, the scene headings' starts read once from the text's paragraph
        // styles at the first note that needs them (a script just opened has no walk yet).
        std::optional<std::vector<int>> headings;
    };
    // The scene number of the paragraph's scene; the walk moves on to the paragraph.
    std::string SceneLabelOf(int paragraphStart, SceneWalk& walk);
    // The run that lists a note of the paragraph at once (null when it must wait for
    // ListReadNotes): the last run when it starts the paragraph, else a new one after it.
    KVSPParagraphRun* RunListingAtOnce(const KVGenericRange<int>& paragraph);
    // The run that lists the note's id; null when none does.
    KVSPParagraphRun* FindAnchorRun(const KVScriptNote& note) const;
    void PostDataUpdated();

    KVSPText* mText;
    std::vector<std::unique_ptr<KVScriptNote>> mNotes;
    mutable std::optional<std::vector<std::pair<std::int32_t, KVScriptNote*>>> mByID;
    // The notes added to be listed later (ListReadNotes), in the order they were added.
    struct UnlistedNote {
        KVScriptNote* note;
        int paragraph;
    };
    std::vector<UnlistedNote> mUnlisted;
    // Whether AddReadNoteListedLater listed notes at once that ListReadNotes is yet to announce.
    bool mListedUnannounced = false;
    bool mHidden = false;
    bool mOmittedScenesHidden = false;
    std::vector<std::string> mNoteTypes{kNoType};
    // Scene numbers by the start of their Scene Heading (-1: before the first), kept between
    // periodic passes.
    std::map<int, std::string> mSceneLabels;
    bool mChanged = true;
    bool mPosted = false;
    bool mTableDeferred = false;
    std::unique_ptr<KVPeriodicActionInvoker> mInvoker;

    // ---- Types and defaults of new notes ----
public:
    // The type and colour that notes created later take.
    void SetDefaultNoteType(const std::string& type) { mDefaultType = type; }
    const std::string& GetDefaultNoteType() const { return mDefaultType; }
    void SetDefaultNoteColor(const KVColor& color) { mDefaultColor = color; }
    const KVColor& GetDefaultNoteColor() const { return mDefaultColor; }
    // The note with the lowest id; null without notes.
    KVScriptNote* GetFirstNote();

private:
    std::string mDefaultType;
    KVColor mDefaultColor = KVColor::None;

    // ---- Note definitions ----
public:
    // The kinds of note offered, in their order, and the one new notes take.
    std::vector<KVNoteMarker>& GetNoteMarkers() { return mMarkers; }
    const std::vector<KVNoteMarker>& GetNoteMarkers() const { return mMarkers; }
    // The definition of the id; null when none has it.
    const KVNoteMarker* FindMarker(std::int32_t id) const;
    // An index outside the list is ignored.
    void SetActiveMarkerIndex(int index);
    int GetActiveMarkerIndex() const { return mActiveMarker; }

private:
    std::vector<KVNoteMarker> mMarkers;
    int mActiveMarker = 0;

    // ---- Embedded text window ----
public:
    // Posts "Text Changed" without a sender, then opens the window at the position's offset.
    void OpenTextWindow(const KVPositionSpec& position);
    // Closes any open window (its edits committed), then opens one from the installed
    // KVScriptNoteWindowFactory on a copy of the omitted scene at the offset, anchored at the
    // offset's point on screen. Nothing when no omitted scene stands there or no factory is
    // installed.
    void OpenTextWindowAt(int offset);
    // Writes the open window's text and frame back into its object and the screenplay.
    void CommitTextWindow() { mTextWindow.Commit(); }
    // Commits the open window's edits, closes it and deletes it; a close arriving while one is
    // under way does nothing.
    void CloseTextWindow() { mTextWindow.Close(); }
    // The open window; null when none is.
    KVScriptNoteWindow* GetTextWindow() const { return mTextWindow.GetWindow(); }
    // Stores the object into the embedded object of its kind in the screenplay that it was read
    // from, and marks the document changed when its record changed; false (nothing stored) when
    // that object is no longer in the text.
    bool StoreEmbeddedRef(KVEmbeddedTextRef& object);

private:
    KVScriptNoteWindowHolder mTextWindow;
};
