#pragma once
// KVSPText: the text of one screenplay.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/App/KVTimeHandler.h"
#include "Common/Notify/KVMessageDispatcher.h"
#include "Common/Notify/KVNotificationNames.h"
#include "Common/Notify/KVObserver.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Tokens/KVCommandTarget.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPTextParts.h"

class KVAutoCastListProcessor;
class KVBoardItemFinder;
class KVDeletionMgr;
class KVDualDialogueObject;
class KVElement;
class KVHeaderFooterTimeHandler;
class KVMacroObject;
class KVMemObject;
class KVMoreContinued;
class KVNotification;
class KVSceneNumberMgr;
class KVScopedDrawPrep;
class KVSPDropHandler;
class KVSPDualDialogues;
class KVSPMarginControls;
class KVSPPageBands;
struct KVSPPageAreas;
// Defined with the bands of a page (script/Pages/KVSPPageAreas.h).
enum class KVSPPageAreaSet : int;
class KVSPPageDecorations;
class KVSPPageLabels;
class KVSPPageMarks;
struct KVSPPageMetrics;
class KVSPPaginator;
class KVSPParagraphDataMgr;
class KVSPParagraphRun;
class KVSPRevisionEditTracker;
class KVSPRevisionMarks;
class KVSPScrapPaste;
class KVSPTextColors;
class KVSPTextData;
class KVSPTextEditPublisher;
struct KVSPTextEdit;
class KVUUID;
class KVAutoContinuedsProcessor;
class KVDualDialogueCache;
class KVEmbeddedDualDialogue;
class KVElementList;
class KVFontSpec;
class KVEmbeddedObjectRef;
class KVFolioScrapText;
class KVLinesChangedLog;
class KVScript;
class KVScriptNoteMgr;
class KVSPTextCommandDelegate;
class KVSPKeyDispatcher;
class KVTypedCharacterHandler;
class KVUndoMgrDelegate;
// The element change's options (script/Script/KVElementOptions.h).
enum class KVElementFixups;
enum class KVElementRestyle;
enum class KVElementSceneNumbers;

// A paged text whose paragraphs are typed by the element definitions of the script that owns it
// (and holds it by shared pointer). The script is reached back through a plain pointer, which the
// script clears when it dies before the text. After a content change the last paragraph always
// has an element; header and footer areas are refreshed at the next idle pass after content or
// layout changes. Not copyable; main thread only.
class KVSPText final : public KVMultiPageText,
                       public KVMessageDispatcher,
                       public KVObserver,
                       public KVTimeHandler,
                       public KVCommandTarget,
                       public KVSPTextParts,
                       public KVSPElementChanges {
public:
    // Text-event flags the screenplay text looks at.
    static constexpr int kEventContent = 1;
    static constexpr int kEventLayout = 4;
    static constexpr int kEventTyping = 64;
    // Observed from any sender.
    static constexpr const char* kThemeChanged = KVNotificationNames::kThemeChanged;

    // The owner (not owned) may be null for a text made on its own.
    explicit KVSPText(KVScript* owner);
    KVSPText(const KVSPText&) = delete;
    KVSPText& operator=(const KVSPText&) = delete;
    ~KVSPText() override;

    // A screenplay text is never copied wholesale: raises KVAssert.
    void CopyFrom(const KVFolioWrapper& other);

    // ---- The text as its parts' role (KVSPTextParts) ----
    KVSPText& GetWholeText() override { return *this; }
    KVMultiPageText& GetPagedText() override { return *this; }
    const KVMultiPageText& GetPagedText() const override { return *this; }

    // ---- The owning script ----
    KVScript* GetScript() const override { return mScript; }
    // Follows the script's notifications from now on (null: none).
    void SetScript(KVScript* script);
    // The script's element list; the text must have a script.
    KVElementList& GetElements() override;

    // ---- Deleted text ----
    // The owning script's deleted-text runs; null without a script.
    KVDeletionMgr* GetDeletionMgr() const override;

    // ---- Elements of paragraphs ----
    // A copy of the element of the paragraph at the range start; the list's default element when
    // that paragraph has none, the null element without a script.
    KVElement GetElement(const KVRangeSpec& range) override;
    // The script's element of that paragraph; null when none.
    const KVElement* GetElementAt(const KVRangeSpec& range) override;
    // Its type code; 0 when none.
    KVElementTypeID GetElementTypeAt(const KVRangeSpec& range) override;

    // ---- Elements ----
    // The text's alert when an element change meets a paragraph that holds alternates.
    static constexpr const char* kAltsRefusal =
        "This Dialogue Element contains Alts and cannot be reformatted.";

    // The element change as a command ("ApplyElement": the element, the resolved range, whether
    // fix-ups are left out): performed through the script's ApplyElement as one undo step unless
    // the command delegate refuses it. Nothing without a script.
    void ApplyElement(const KVElement& element, const KVRangeSpec& range, KVElementFixups fixups,
                      KVElementRestyle restyle, KVElementSceneNumbers sceneNumbers) override;
    // The element change of the user's commands: when a paragraph the range touches holds
    // alternates, the alert is shown and nothing changes; else ApplyElement.
    void SetParagraphElement(const KVElement& element, const KVRangeSpec& range, KVElementFixups fixups,
                             KVElementRestyle restyle, KVElementSceneNumbers sceneNumbers) override;
    // The script's first element of the type, as one undo step; no command and no alternates check.
    void ApplyElementType(KVElementTypeID type, const KVRangeSpec& range, KVElementFixups fixups,
                          KVElementRestyle restyle) override;
    // Replaces the script's element set by newList (which is completed and has the style ids of
    // its new elements reset, see AddMissingStandardElements): the paragraphs of an element no
    // longer in the set become Action and the macros naming it lose that name; elements new to the
    // set get engine styles of their own; with kYes kept elements' paragraphs take their new
    // formats. Elements are matched by paragraph style id. One undo step; posts "elements changed".
    void SetElements(KVElementList& newList, KVElementRestyle restyle);
    // Every macro naming the element as its element or its transition names newName instead.
    void RenameElementInMacros(const std::string& oldName, const std::string& newName);
    // Every paragraph with the element's paragraph style gets the replacement element through
    // SetParagraphElement.
    void RetypeParagraphsOfStyle(const KVElement& element, const KVElement& replacement);
    // The macros of the text, in the order they are tried.
    std::vector<KVMacroObject>& GetMacros() override;

    // ---- Paragraph data ----
    // The screenplay runs of the paragraphs, kept in step with every edit. Answered as the base
    // text's manager too (ProvideParagraphDataMgr).
    KVSPParagraphDataMgr* GetParagraphDataMgr() override { return mParagraphDataMgr.get(); }

    // ---- Script notes ----
    // The text's notes: its own, made with the text, or one installed with SetScriptNoteMgr.
    KVScriptNoteMgr& GetScriptNoteMgr() override;

    // ---- Drawing and pagination state ----
    bool IsMakingPDF() const { return mMakingPDF; }
    void SetMakingPDF(bool on) { mMakingPDF = on; }
    bool IsPrinting() const { return mPrinting; }
    void SetPrinting(bool on) { mPrinting = on; }
    // Whether a running print job's output goes to a file or a preview rather than a printer:
    // the making-PDF flag, by the name the print jobs use.
    bool IsPrintingToFile() const { return IsMakingPDF(); }
    void SetPrintingToFile(bool on) { SetMakingPDF(on); }
    // The header and footer refresh: the lowest offsets from which header, footer and page-label
    // areas must be redrawn, and the idle pass that redraws them.
    KVHeaderFooterTimeHandler& GetHeaderFooterRefresh();
    bool IsCompareText() const { return mCompareText; }
    void SetCompareText(bool on) { mCompareText = on; }
    // Whether the margins are drawn: the scene numbers, the revision marks, the automatic
    // continued marks and the paragraphs' margin controls (which then take no clicks either). On
    // when the text is made; a collaboration session may switch it. Runs keep their colours,
    // tags and highlights either way.
    enum class MarginDrawing : bool { kHidden = false, kShown = true };
    bool DrawsMargins() const { return mMarginDrawing == MarginDrawing::kShown; }
    // A change redraws the whole surface.
    void SetMarginDrawing(MarginDrawing drawing);
    bool GetRedrawFlag() const { return mRedrawFlag; }
    void SetRedrawFlag(bool on) { mRedrawFlag = on; }
    // Set by every screenplay text after each insertion or deletion; the page decorations clear it
    // (KVSPPageMarks).
    static bool GetTextChangedFlag();
    static void ClearTextChangedFlag();

    // ---- Delegates ----
    // Set while a collaboration session runs (not owned); it hears of every edit and is
    // disconnected when the text goes.
    void SetCommandDelegate(KVSPTextCommandDelegate* delegate) { mCommandDelegate = delegate; }
    KVSPTextCommandDelegate* GetCommandDelegate() const override { return mCommandDelegate; }
    // Exchanges the undo-manager delegate with the given one, which receives the previous.
    void SwapUndoMgrDelegate(std::unique_ptr<KVUndoMgrDelegate>& delegate);
    KVUndoMgrDelegate* GetUndoMgrDelegate() const { return mUndoMgrDelegate.get(); }

    // ---- Token-routed operations ----
    // Each edit and display setting below is issued as its named command (KVSPTextCommands),
    // offered to the command delegate, and performed here only when the delegate lets it run;
    // without a delegate every command runs at once, as in the base text. The command carries
    // the range resolved when it is issued.
    enum class KeepStyle { kNo, kYes };
    enum class TrailingWhiteSpace { kKeep, kStrip };
    using KVMultiPageText::PasteScrapMemory;
    using KVMultiPageText::PasteText;
    using KVMultiPageText::SetText;

    // Replaces the range by the text the command carries (with its quotes straightened when it
    // is relayed with smart quotes on); with kYes the inserted text takes the range's former
    // character format.
    void SetText(const KVString& text, const KVRangeSpec& range) override;
    void SetText(const KVString& text, const KVRangeSpec& range, KeepStyle keepStyle);
    void TypeText(const KVString& text) override;
    // An empty range is offered too.
    void DeleteText(const KVRangeSpec& range) override;
    void SetFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo) override;
    void SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range) override;
    void SetStyleSheetID(const KVStyleSheetID& id, const KVRangeSpec& range) override;
    void SetShowInvisibles(bool show) override;
    void SetSmartQuotes(bool smart) override;
    void SetInvisiblesColor(const KVColor& color) override;
    // The colour goes into the file theme's "PageColor" ("TextColor"), and the command carries
    // the colour the theme then answers. A refused command puts the theme's colour back.
    void SetBackgroundColor(const KVColor& color) override;
    void SetForegroundColor(const KVColor& color) override;
    // Pastes a copy of the source, without its trailing white space (a source of one white-space
    // character keeps it); the source itself is left as it is. Refused: nothing is pasted and the
    // resolved range is answered.
    KVGenericRange<int> PasteText(KVFolioText& source, const KVRangeSpec& range) override;
    KVGenericRange<int> PasteText(KVFolioText& source, const KVRangeSpec& range, TrailingWhiteSpace trailing);
    // Offers the scrap's text as "PasteText", then pastes it as PasteText does, which asks again.
    KVGenericRange<int> PasteScrapText(KVFolioScrapText& scrap, const KVRangeSpec& range) override;
    // Refused: nothing is pasted and the resolved range is answered. A screenplay scrap that
    // cannot be pasted (a paragraph style none of its elements has, a damaged record) is refused
    // before it is offered, with a beep, and the text is left unchanged.
    KVGenericRange<int> PasteScrap(KVFolioScrapText& scrap, const KVRangeSpec& range) override;
    KVGenericRange<int> PasteScrapMemory(KVMemObject& block, const KVRangeSpec& range) override;
    // Refused: the key is dropped. The key's command groups the commands issued while it runs,
    // except for a key with Command or Option, Tab, and a Return that does not split its paragraph.
    void CharTyped(KVKeyEvent& event) override;
    // Called after the display scrolled the range into view: only tells the delegate.
    void ScrollTo(const KVString& selectedText, const KVRangeSpec& range) override;
    // Whether smart typing is on for paragraphs of the element type; false when refused, and for
    // now always, until the text has smart typing.
    bool IsSmartTypeEnabled(KVElementTypeID type);

    // ---- Change notification ----
    // Schedules the header and footer refresh on content or layout changes, lets the base deliver
    // the event, and after a content change gives an untyped last paragraph the General element.
    void PostTextEvent(int flags, EventPosting posting) override;
    // Posts a rearrangement event at once; called after scenes were moved elsewhere.
    void NotifyTextChanged();
    // Tells the edit to the subscribers of the edit publisher, stage by stage.
    void OnTextChanged(int position, int delta) override;
    // Whether the header and footer refresh waits for the next idle pass.
    bool IsPageAreaRefreshPending() const;

    // ---- KVObserver, KVTimeHandler ----
    // "Selection Changed" installs the undo delegate; "Script Changed" sets the redraw flag and
    // invalidates the whole view; "Theme changed" pushes the theme's colours into the engine.
    void Notify(const KVNotification& notification) override;
    // Redraws the whole view.
    void DoTimedAction() override;

protected:
    KVAbstractParagraphDataMgr* ProvideParagraphDataMgr() override;
    void WillWrite(KVOStream& stream) override;
    void DidWrite() override;
    void WillRead(KVIStream& stream) override;
    void DidRead() override;
    // After the text and page data: the side data, then the script's scene summary.
    void ReadData(KVIStream& stream) override;
    void WriteData(KVOStream& stream) override;

private:
    // ---- Token-routed operations ----
    // Replaces the range by the text, keeping the range's format on kYes.
    void ReplaceText(const KVString& text, const KVRangeSpec& range, KeepStyle keepStyle);

    void RegisterNotifications();
    void ObserveScript(KVScript* script);
    void GiveLastParagraphAnElement();
    const void* ScriptSender() const;

    bool mMakingPDF = false;
    bool mPrinting = false;
    KVScript* mScript = nullptr;
    std::unique_ptr<KVSPTextColors> mColors;
    // Declared early: the engine's procedures reach it from the first layout on.
    std::unique_ptr<KVSPPaginator> mPaginator;
    std::unique_ptr<KVSPParagraphDataMgr> mParagraphDataMgr;
    std::unique_ptr<KVHeaderFooterTimeHandler> mHeaderFooterTimer;
    bool mCompareText = false;
    MarginDrawing mMarginDrawing = MarginDrawing::kShown;
    KVSPTextCommandDelegate* mCommandDelegate = nullptr;
    std::unique_ptr<KVUndoMgrDelegate> mUndoMgrDelegate;
    bool mRedrawFlag = true;
    // Set while the last paragraph is being given its element, whose own change event must not
    // try again.
    bool mTypingLastParagraph = false;

    // ---- Typing ----
    // The text's keys are its KVSPKeyDispatcher's, which owns a handler for each kind of key
    // (script/Typing/); the operations below forward to it.
public:
    // The undo action ids of the typing edits are the element changes' (KVSPElementChanges).

    // Every key of the text: in order the read-only guard, smart typing, element shortcuts,
    // macro shortcuts, Return, the Delete keys, scene-heading and transition detection, the
    // base keys, and last the macro handler. The first that uses the key marks it handled.
    void HandleKeyDown(KVKeyEvent& event) override;
    // The element shortcuts and the macro shortcuts.
    bool ClaimsShortcutKey(const KVKeyEvent& event) override;
    // After a Delete key that left the caret in a paragraph of another element, that paragraph
    // is given its element's style throughout.
    void OnKeyHandled(const KVKeyEvent& event) override;
    // Smart typing picks its session for the caret paragraph again.
    void OnEditingFinished() override;
    // The application preference that the capitalise check box of the preferences sets
    // (KVCapitalizePreference): while it is on, the base key handling capitalises a lower-case
    // letter typed at the start of a paragraph or of a sentence.
    bool IsAutoCapitalizeEnabled() const;
    bool IsAutoCapitalize() const override { return IsAutoCapitalizeEnabled(); }
    // A press in the active text goes to smart typing.
    void OnMouseClick(const KVMouseEvent& event) override;
    // Typing over a selection that runs from inside a paragraph into the next (or to its end)
    // keeps the first paragraph's style sheet and paragraph format for the merged paragraph.
    void OnCharacterTyped() override;
    void OnTextTyped() override;

    // Types the macro at the selection (an empty macro text does nothing), as one undo step:
    // the caret paragraph takes the macro's element (a new paragraph when it has text), the
    // text's case follows the trigger and the paragraph's all-caps style when the macro replaces
    // smartly, and a paragraph of the macro's following element is opened after it.
    void ApplyMacro(const KVMacroObject& macro, const KVString& triggerText);
    // The macro handler's macro that waits for Return to confirm it, with the range of its
    // trigger text; the macro is kept by value.
    void SetPendingMacro(const KVMacroObject& macro, KVGenericRange<int> triggerRange);
    void ClearPendingMacro();
    bool IsMacroPending() const;
    // Asks the user liaison to show the pending macro's text below the caret.
    void ShowPendingMacroPrompt();
    // The macro handler, offered every character about to be typed; null: none. The text makes
    // its own through the installed KVScriptPartsFactory while it is built.
    void SetMacroHandler(std::shared_ptr<KVTypedCharacterHandler> handler);

    // The offset of an empty paragraph at the offset, made by splitting its paragraph at the
    // selection when it has text (the scrap's paste location when a scrap is given).
    int IsolateCaretParagraph(int offset, KVFolioScrapText* scrap);
    // Puts the speaker of the paragraph at the offset (its own text for a Character paragraph,
    // else the nearest cue above it) into the paragraph after it as a Character paragraph;
    // false when there is no speaker.
    bool InsertCharacterCue(int offset);
    // Opens a paragraph of the element that follows the given one (its Return key) at the
    // selection; a soft line break when the list has no such element; nothing for null.
    void InsertNextElementParagraph(const KVElement* element);
    // The caret paragraph has no text, or is a Parenthetical holding only "(" or "()".
    bool IsParagraphEffectivelyEmpty() override;
    // Whether the paragraph at the offset holds alternate lines of dialogue.
    bool ParagraphHoldsAlternates(int offset) override;

private:
    // Made in the constructor, after the text's hooks are in place; never null afterwards.
    std::unique_ptr<KVSPKeyDispatcher> mKeys;

    // ---- MORE/CONTINUED and idle processors ----
public:
    // The owning script's settings; the text must have a script.
    KVMoreContinued& GetMoreContinued() override;
    // Copies the settings into the script's, field by field: the four break switches, automatic
    // continueds, continued numbering, the four marker texts, and of the font its background
    // colour, text colour, name, size and style; the font's other fields stay. Nothing without a
    // script.
    void SetMoreContinued(const KVMoreContinued& settings);
    // The owning script's processor; null without a script.
    KVAutoContinuedsProcessor* GetAutoContinuedsProcessor() const;
    // Made and enabled with the text.
    KVAutoCastListProcessor* GetAutoCastListProcessor() const { return mCastListProcessor.get(); }

private:
    void StartCastListProcessor();
    // Hands the edit to every idle processor of this text.
    void TellTextProcessors(const KVSPTextEdit& edit);

    std::unique_ptr<KVAutoCastListProcessor> mCastListProcessor;
    // ---- Embedded objects ----
public:
    // Every omitted-scene marker and dual-dialogue block is rebuilt from its record and stored
    // back at the current record format (older records lack the blocks' continued flags or keep a
    // four-byte value). Other objects, and records too damaged to read, are left as they are.
    void UpdateEmbeddedRefs();

private:
    // The screenplay handler replaces the one every text starts with.
    void InstallEmbeddedMsgHandler();
    // ---- Undo records ----
public:
    // The undo record of an edit group of the text: a KVOmitSceneUndoObject for omitting or
    // restoring a scene (1017), a KVAltUndoObject for the alternates commands (1034 to 1038), a
    // KVKorvelFolioUndo of the action for every other group.
    std::unique_ptr<KVUndoObject> CreateUndoObject(int action) override;

    // ---- Side data ----
public:
    // What the text saves and loads next to its characters and styles.
    KVSPTextData& GetTextData() override;
    // Forwarded to the side data.
    void SetSceneNumberingScheme(int scheme);
    int GetSceneNumberingScheme() const;
    void SetSceneNumberMgr(std::unique_ptr<KVSceneNumberMgr> manager);
    // Installs a note manager the text does not own (not null: raises KVAssert); it must outlive
    // the text or be replaced first.
    void SetScriptNoteMgr(KVScriptNoteMgr* manager);
    // The page-layout switch that lets dialogue and action break at sentence ends.
    bool GetBreakDialogueAndActionAtSentences() const;
    void SetBreakDialogueAndActionAtSentences(bool on);

private:
    // Last, so that it is made after the paragraph data it writes and goes first.
    std::unique_ptr<KVSPTextData> mTextData;

    // ---- Revision tracking of edits ----
public:
    // The whole view is redrawn this many clock ticks after an edit next to a run of another
    // revision set, so that a burst of edits redraws once (KVSPRevisionEditTracker).
    static constexpr std::uint64_t kRevisionRedrawDelay = 2500;

private:
    std::unique_ptr<KVSPRevisionEditTracker> mRevisionEdits;

    // ---- Reading ----
private:
    // The cast-list settings read with the side data take effect on the script's paragraphs.
    void ApplyCastListSettings();

    // Whether the restyled range reaches the paragraph that holds the caret.
    bool RestylesCaretParagraph(const KVGenericRange<int>& restyled);

    // ---- Scene summaries ----
public:
    // Before the text is written in its data-stream form: the scenes' summaries go into the text
    // as summary references at the ends of their headings (KVSceneSummaryUtils).
    void SummariesToEmbeddedRefs();
    // After reading and after writing: the summary references go back into the headings' runs
    // and leave the text.
    void EmbeddedRefsToSummaries();
    // ---- Header fields ----
public:
    // The screenplay display of a header or footer field of the kind (KVSPHeaderDisplayObject).
    std::unique_ptr<KVHeaderDisplayObject> CreateHeaderDisplay(int kind) override;
    // ---- Page breaks ----
public:
    // The text's paginator: the engine's page-break procedures and the state of its passes.
    KVSPPaginator& GetPaginator();
    const KVSPPaginator& GetPaginator() const;

    // ---- Edit generation ----
public:
    // Grows with every edit of the characters (undo included) and every paragraph style given
    // through the text; never goes back, unlike the engine's change count, which undo lowers.
    std::uint64_t GetEditGeneration() const override { return mEditGeneration; }

private:
    std::uint64_t mEditGeneration = 0;

    // ---- Layout changes ----
public:
    // Every band of the pages the layout changed, numbered as told: the readers that keep what
    // they measured of the lines (the scene list's summary) ask it what moved since.
    const KVLinesChangedLog& GetLinesChangedLog() const;
    // Notes the band, then tells the listeners. A picture drawn again whole (a scroll, a zoom)
    // moves no line and is not noted; a zoom or view mode that lays the lines out anew is
    // reported by the layout as it does.
    void OnLinesLaidOut(std::int64_t top, std::int64_t bottom, std::int64_t left,
                        std::int64_t right) override;
    // Revision mode is on or a character carries a revision mark.
    bool MayShowRevisionMarks();

private:
    // The band log, the edit publisher and the text's own reactions to edits, behind the face
    // (KVSPText.cpp).
    class EditReaction;
    struct EditParts;
    std::unique_ptr<EditParts> mEditParts;

    // ---- Edits ----
public:
    // The parts that follow the text's edits (the script's scene list and deleted-text runs, the
    // paginator's locked page starts, revision tracking, the page marks, the text's own caches,
    // its command delegate and the idle processors) subscribe here, each to its stage.
    KVSPTextEditPublisher& GetEditPublisher();

private:
    void SubscribeOwnParts();
    // The format caches, spelling data and paragraph data of the text object follow the edit.
    void FollowEditInText(const KVSPTextEdit& edit);
    void TellCommandDelegate(const KVSPTextEdit& edit);

    // ---- Page areas ----
public:
    // The page's bands (header and footer heights, the MORE/CONTINUED lines, the margins that
    // make room for them) and their refresh.
    KVSPPageBands& GetPageBands();

    // With locked pages the locked-page manager's labels (KVSPPageLabels); without them the
    // paged text's.
    KVString GetPageLabel(int page) const override;
    KVString GetPageLabelAt(const KVRangeSpec& spec, PageLayout layout) override;
    // GetPageLabelAt for an offset whose page index the caller has read from the layout as it
    // stands.
    KVString GetPageLabelOnPage(int offset, int page);
    // The page a label names. With locked pages the page of the start the manager finds for it,
    // the page count when it finds none. Without: a leading decimal number (white space before
    // it skipped) with nothing but white space after it, less the page-number offset and 1,
    // raised to 0; a label without a number counts as -1; -1 for a label with a suffix or a page
    // past the last.
    int FindPageByLabel(const KVString& label) const override;
    // The same, under the name the screenplay's callers know.
    int GetPageIndexForLabel(const KVString& label) const { return FindPageByLabel(label); }

private:
    std::unique_ptr<KVSPPageBands> mPageBands;
    std::unique_ptr<KVSPPageLabels> mPageLabels;

    // ---- Undo delegate ----
private:
    // On the first "Selection Changed" of a text in a document: its delegate goes on the
    // document's undo manager, once.
    void InstallUndoMgrDelegate();

    // ---- Page decorations ----
public:
    // The page as the paged text draws it, then over it the page-break marks of the screenplay
    // ("CONTINUED:" with the scene number, the speaker with "(CONT'D)", "(MORE)", "(CONTINUED)")
    // where they meet the clip and, on screen only, the lock mark of a page that starts a locked
    // page (KVSPPageMarks), then the margin controls. The marks are drawn only; they are never
    // part of the text.
    bool DrawPageExtras(KVGraphics& graphics, int page, const KVGenericRect<int>& pageRect,
                        PageKind kind) override;
    // The paged text's drawing, then the margin controls of the pages it met, over the text: the
    // engine paints each page's margins after the page's own drawing, which would cover them.
    void DrawRect(KVGraphics& graphics, const KVGenericRect<int>& rect) override;
    // The page as the paged text prints it, its revision marks drawn together once its lines are
    // done (KVPrintedMarksScope).
    int PrintPage(KVGraphics& graphics, const KVGenericRect<int>& page, int offset) override;
    // The font of a speaker's marks: the MORE/CONTINUED font on the speaker's highlight colour
    // when highlighted, else with the text colour, background colour and style of the text at
    // position (-1: none) where valid there; then the colour rule.
    KVFontSpec GetMarkFont(const std::string& name, bool useColors, int position);
    // The MORE/CONTINUED font under the colour rule: without colours black, with them its own
    // text colour, black shown as the theme's "TextColor".
    KVFontSpec GetColoredMarkFont(bool useColors);
    // Whether marks take their colours: on screen always, printed with "Print Colored Text".
    bool UsesMarkColors(const KVGraphics& graphics) const;
    // The first offset on the laid-out page; -1 when the page is not laid out.
    int GetPageStartOffset(int page);

private:
    std::unique_ptr<KVSPPageMarks> mPageMarks;
    std::unique_ptr<KVSPPageDecorations> mDecorations;

public:
    // The pages shown whose marks, label or lastness changed since they were last followed are
    // reported changed (KVSPPageDecorations).
    void FollowDecorations() override;
    bool PageBreaksMayWaitForRepaint() const override;

private:
    // ---- Display settings ----
public:
    // Posted by the text when it switched to speed view.
    static constexpr const char* kDocumentWasPaginated = KVNotificationNames::kDocumentWasPaginated;
    // The zoom in screen terms counts the screen as at least this many dots per inch.
    static constexpr unsigned kMinimumScreenResolution = 96;

    // The "Print Colored Text" field of the print options record (KVPrintPrefs).
    bool PrintsColoredText() const override;
    // The text's theme colours (KVSPTextColors); the overrides below answer them.
    KVSPTextColors& GetColors();
    KVColor GetBackgroundColor() override;
    KVColor GetForegroundColor() override;
    KVColor GetFileModeBackgroundColor() override;
    KVColor GetFileModeForegroundColor() override;
    KVColor GetWindowBackgroundColor() override;
    KVColor GetBorderColor() override;
    KVColor GetPageColor(int page) override;
    KVColor GetFallbackPageColor() override;
    bool UsesRevisionPageColors() const override;
    // Set by the PDF export and the print manager.
    bool IsDrawingForExport() const override { return IsMakingPDF(); }
    bool IsDrawingForPrint() const override { return IsPrinting(); }

    // The zoom in points: the engine scale (screen pixels) × 72 ÷ the screen resolution, rounded.
    int GetZoomLevel() const override;
    // Sets the engine scale for the zoom when it differs from the current one, and in every case
    // puts the header and footer texts back to 100 % of the screen and marks the revision marks'
    // measures stale.
    void SetZoomLevel(int zoom) override;
    // The engine scale itself, in thousandths.
    int GetDisplayZoom() const override;
    void SetDisplayZoom(int zoom) override;

    // Page and normal view keep 0.2 inch between pages; speed view none. Speed view posts
    // "Document was Paginated" once, when it is switched on; its pages are the paper's text area
    // with room for the page marks, so that they break where the pages of page view break.
    void SetPageView() override;
    void SetNormalView() override;
    void SetSpeedView() override;
    // Called by the script once it is made: from then on the pages keep room for its page marks.
    void OnScriptComplete();
    // The page metrics' effective margins: room for the header or footer and the page marks.
    int GetEffectiveTopMargin() override;
    int GetEffectiveBottomMargin() override;
    KVGenericDimension<int> GetEffectiveMargins() override;
    // After the page rectangle was set (a paper, page size or view change): on a new page width
    // the script's elements are applied again, so that every paragraph keeps the indents its
    // element gives it. Nothing without a script, or before the script is complete.
    void OnPageSizeChanged();
    void OnLayoutDone() override { OnPageSizeChanged(); }

    // Whether the script and its MORE/CONTINUED settings are there (not while they are made).
    bool HasMarkSettings() const { return mScript && mScriptComplete; }

    // Gives the range the whole font of the element of the paragraph at its start (the default
    // element when that paragraph has none) through ApplyFontDesc; answers its result, false
    // without a script.
    bool ApplyDefaultFont(const KVRangeSpec& range, UndoRecording undo);

private:
    // The speed view's page height from the page view's paper and effective margins.
    void ApplySpeedViewPageSize();
    // Lays the pages out again when the room the page marks take changed.
    void RefitPagesAfter(const KVSPPageMetrics& before);
    bool mScriptComplete = false;
    // The page width the elements' engine styles were last defined for; -1 before the first.
    int mElementsPageWidth = -1;
    // ---- Screenplay scrap ----
    // The screenplay side of copying and pasting is the text's KVSPScrapPaste, around the
    // styled-text copy and paste of the base.
public:
    KVSPScrapPaste& GetScrapPaste();
    // A screenplay scrap, unless the probe's type code is not the screenplay scrap's.
    std::unique_ptr<KVFolioScrapText> CreateScrap(const KVFolioScrapBase* probe) override;
    // The styled copy, then the screenplay data of the range (KVSPScrapText::Capture).
    void CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& range) override;
    // The scrap's elements are mapped onto this script's and, in revision mode, its text marked
    // with the active set; a copy of whole paragraphs or of dialogue first breaks the paragraph
    // it goes into. Afterwards the pasted paragraphs get their elements, character formats, notes,
    // runs, user data and alternates, and the paste is announced once.
    int PasteFromScrap(KVFolioScrapText& scrap, int offset) override;
    void AfterPasteFromScrap(KVFolioScrapText& scrap, int offset) override;

    // Before a typed key replaces the selection: the selection adjusted by KVSPSmartRange (which
    // may delete the selected speech under a cue) becomes the selection.
    void AdjustSelectionForTyping();

private:
    std::unique_ptr<KVSPScrapPaste> mScrapPaste;

    // ---- Dual dialogue ----
public:
    // The text's dual-dialogue blocks (KVSPDualDialogues); the operations below forward to it.
    KVSPDualDialogues& GetDualDialogues();
    // The parts' constants, repeated so that naming them needs no part's header; KVSPText.cpp
    // checks that they stay equal.
    static constexpr const char* kDualDialoguesRestored = KVNotificationNames::kDualDialoguesRestored;
    static constexpr int kNoDualDialogue = -1;
    static constexpr int kNoDualDialoguePair = -2;
    static constexpr int kDualDialogueRefused = -3;

    int InsertDualDialogue(const KVRangeSpec& position);
    int ExpandDualDialogue(const KVEmbeddedDualDialogue& block, const KVRangeSpec& position);
    int ExpandDualDialogueAt(const KVRangeSpec& position);
    std::vector<KVDualDialogueObject> ExpandDualDialogues();
    std::vector<KVDualDialogueObject> RestoreDualDialogues();
    // The decoded, laid-out blocks that drawing and measuring use; made on first use.
    KVDualDialogueCache& GetDualDialogueCache();

    // ---- Paste and drop ----
    // Drops are the text's KVSPDropHandler's; the operations below forward to it.
public:
    static constexpr const char* kItemBoxType = KVClipboardType::kBoardItemTypeString;
    static constexpr const char* kTagsScrapType = KVClipboardType::kTagsTypeString;

    // Forwarded to the scrap collaborator (KVSPScrapPaste::MapScrapElements).
    bool MapScrapElements(KVFolioScrapText& scrap);
    // Dropped data: a styled scrap is pasted at the offset, board items are inserted there, and
    // anything else goes to the base. Answers the inserted range, {INT_MAX, ...} when nothing was.
    // Data that carries tags (kTagsScrapType) is refused whole, with a beep: {INT_MAX, 0}.
    KVGenericRange<int> DropText(const DroppedData& data, int offset) override;
    void DropBoardItems(const KVGenericPoint<int>& point, const KVNotification& notification);
    int InsertBoardItem(const KVUUID& id);
    KVGenericRange<int> InsertItemContent(KVFolioText& content);
    std::vector<KVString> GetScrapTypes() const override;
    using KVMultiPageText::DropText;
    using KVMultiPageText::GetScrapTypes;
    // How the text finds a board item by id; the script's boards install it. Not owned.
    void SetBoardItemFinder(KVBoardItemFinder* finder);

private:
    std::unique_ptr<KVSPDropHandler> mDrops;

    // ---- Revision marks ----
public:
    // The revision set a character is marked with is the custom style of its style run (0: none);
    // a mark that names no existing set is an orphan. Forwarded to KVSPRevisionMarks.
    // The custom style over the range into mark; whether it is the same throughout.
    bool GetRevisionMark(const KVRangeSpec& range, int& mark);
    // Gives the range the mark (only its custom style changes), as the "FontDesc" command; nothing
    // when the range carries exactly that mark throughout.
    void SetRevisionMark(int mark, const KVRangeSpec& range);
    // Whether a style run of the range carries the mark.
    bool FindRunWithMark(int mark, const KVRangeSpec& range);
    // Every orphan mark of the text becomes 0; the marks of existing sets stay.
    void ClearOrphanRevisionMarks();
    // Whether a character of the text is marked with the set at that index of the revision sets.
    bool HasRevisionMarkOfIndex(int index);
    // Whether the page holds a revision of some set, tried in the order of the sets.
    bool PageHasRevisions(int page);
    // Whether a character on the page carries the set's mark or, with locked pages, the page
    // was recorded under that set: the set of the locked page starting there, else the set that
    // governs the page. False for a page the text does not have.
    bool PageHasRevision(int page, std::int32_t revisionID);

    // The revision marks themselves: the revision drawing's walk over the sets drawn on a line,
    // and the active set's measures of its mark.
    KVSPRevisionMarks& GetRevisionMarks();

private:
    std::unique_ptr<KVSPRevisionMarks> mRevisionMarks;

    // ---- Hooks and small operations ----
public:
    // Marks the rectangle of the paint surface for display, inside the drawing bracket.
    void InvalidateRect(const KVGenericRect<int>& rect);
    // Typing into the empty paragraph that ends the text takes its element's style sheet.
    void OnCharacterAboutToInsert() override;
    // Typing in a Character cue redisplays the speech under it (GetCueRedisplaySpan).
    void OnCharacterInserted() override;
    // Text typed in revision mode is marked with the active revision set (0 without one); text
    // typed outside it is unrevised, even inside revised text.
    std::optional<std::int16_t> GetNewTextCustomStyle() const override;
    // The span typing in the cue at the selection redisplays: from the paragraph after the cue
    // to the end of the Parenthetical and Dialogue paragraphs that follow it, or to -1 (the
    // engine's "to the end") when the paragraph after the cue is of another type. None when the
    // selection paragraph is not a cue, or is the last paragraph.
    std::optional<KVGenericRange<int>> GetCueRedisplaySpan();
    // The raw deletion: first the script notes anchored in paragraphs that lie wholly inside the
    // range are deleted, then the characters. Inside an edit's undo step the notes come back
    // with its undo.
    void RemoveRange(const KVRangeSpec& range) override;
    // The paragraph at the selection shows its alternate of the index ("ChooseAlt").
    void ChooseAlt(int index);
    // Starts the character-name smart typing in the empty paragraph at the selection, when smart
    // typing is on for Character paragraphs.
    void BeginCharacterSmartType();

    // The drawing bracket of an edit or invalidation: prepared only while drawing is not suspended.
    KVScopedDrawPrep PrepareDrawing();

private:
    void OnScriptChanged();
    void DeleteNotesOfWholeParagraphs(KVGenericRange<int> range);

private:
    // Late, as the drawing cache was: its blocks go before the side data and the paragraph data.
    std::unique_ptr<KVSPDualDialogues> mDualDialogues;
    // ---- Margin controls ----
public:
    // On screen, the margin controls (note marker, alternates buttons) of the paragraphs that
    // start on the page; a printed or exported page has none.
    void DrawPageMarginControls(KVGraphics& graphics, int page);
    // The margin controls of the paragraphs in view drawn again (after each notification the
    // text hears); nothing without a paint surface or a graphics platform.
    void RedrawMarginControls();
    // A click at the point (document coordinates) on a drawn margin control: the first paragraph
    // whose control takes it; false when none does.
    bool HandleMarginClick(const KVGenericPoint<int>& point, int clickCount) override;
    // The run that draws the controls of the paragraph starting at the offset: the paragraph's
    // own, else the stand-in of a Dialogue paragraph without one when it stands there; null for
    // neither.
    KVSPParagraphRun* GetMarginControlsRun(int paragraphStart);
    // The stand-in run of the caret's Dialogue paragraph while it has no run of its own (it
    // stands there only while that paragraph shows controls); null otherwise.
    KVSPParagraphRun* GetMarginStandIn();

private:
    std::unique_ptr<KVSPMarginControls> mMarginControls;
    // While DrawRect draws: the pages whose margin controls wait for the text to be drawn.
    std::vector<int>* mMarginControlPages = nullptr;
};
