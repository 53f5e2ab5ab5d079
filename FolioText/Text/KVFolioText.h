#pragma once
// KVFolioText: the general text object over one engine document.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVParagraphDesc.h"
#include "FolioText/Text/KVCapitalizationChecker.h"
#include "FolioText/Text/KVFolioData.h"
#include "FolioText/Text/KVFolioTextUndoable.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"

class KVAbstractParagraphDataMgr;
class KVClipboardType;
class KVFolioScrapText;
class KVMemObject;
class KVKeyEvent;
class KVPositionSpec;
class KVRangeSpec;
class KVUndoMgr;

// The text object every editor, pane and document text is or derives from: a wrapper over one
// engine document that sets the document up for the text objects (attributes, host word, view
// rectangle, tab origin, default font), carries its settings (KVFolioData) in its stream form
// after the engine document, and announces its destruction through its subject part. Texts are
// held by shared pointer. A text over a borrowed document never touches the document's settings.
class KVFolioText : public KVFolioWrapper,
                    public KVSubject,
                    public std::enable_shared_from_this<KVFolioText> {
public:
    // The zoom of a text never zoomed, in thousandths.
    static constexpr int kDefaultZoom = 1000;
    // Engine attributes of a text object's document: the exclusion area counts in the extent
    // (0x100), selected ranges keep their trailing spaces (0x1000).
    static constexpr std::int64_t kTextAttributes = 0x100 | 0x1000;
    // The view rectangle of a new text: x, y, width, height in points.
    static constexpr KVGenericRect<int> kInitialViewRect{0, 0, 100, 100};
    static constexpr std::int64_t kTabOrigin = -2;

    // A new empty document; the undo manager (not owned, may be null) is the owning document's.
    explicit KVFolioText(KVUndoMgr* undoMgr = nullptr);
    // Adopts or borrows an existing document (not null).
    KVFolioText(TextEngine::MemoryRef document, Ownership ownership, KVUndoMgr* undoMgr);
    // A new document sharing the template's formats and port.
    KVFolioText(TextEngine::MemoryRef templateDocument, KVUndoMgr* undoMgr);
    // A new document with the other text's content and settings; no undo manager.
    KVFolioText(const KVFolioText& other);
    KVFolioText& operator=(const KVFolioText&) = delete;
    ~KVFolioText() override;

    // The keeper of the text's paragraph data; texts without any answer the shared null manager.
    virtual KVAbstractParagraphDataMgr* GetParagraphDataMgr();
    // The undo manager the text records its edits in; null when none.
    KVUndoMgr* GetUndoMgr() const { return mUndoMgr; }
    bool IsReadOnly() const { return mReadOnly; }
    // False while the text is being built, read or written: no text events are sent then.
    bool AreEventsEnabled() const { return mEventsEnabled; }
    // The engine scaling as thousandths (1000 when the document was never scaled).
    int GetZoomLevel() const;

    void SetViewFollowsSurface(bool follows) { mSettings.viewFollowsSurface = follows; }
    bool GetViewFollowsSurface() const { return mSettings.viewFollowsSurface; }
    void SetCenterHorizontally(bool center) { mSettings.centerHorizontally = center; }
    bool GetCenterHorizontally() const { return mSettings.centerHorizontally; }
    // The settings that travel with the text.
    KVFolioData& GetFolioData() { return mSettings; }
    const KVFolioData& GetFolioData() const { return mSettings; }

    // Throw as the wrapper does; events are on again afterwards.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // ---- Content, formats and style sheets ----
    // Whether text is read with the case its style shows (capitals, small letters) or as stored.
    enum class CaseMapping { kAsStored, kAsShown };
    // Whether the two-character marks "[]" of embedded objects are kept or removed.
    enum class EmbeddedMarks { kKeep, kStrip };
    // The character a text reports past its last one.
    static constexpr char16_t kEndCharacter = u' ';

    // Number of UTF-16 units.
    virtual int GetTextLength();
    // The unit at the offset as shown (case mapped); a space at (and past) the end of the text.
    virtual char16_t GetCharacterAt(int offset);
    virtual KVString GetText(const KVRangeSpec& range, CaseMapping caseMapping, EmbeddedMarks marks);
    virtual std::u16string GetUnicodeText(const KVRangeSpec& range, CaseMapping caseMapping,
                                          EmbeddedMarks marks);

    // Whether an edit records its undo step.
    enum class UndoRecording { kNone, kRecord };
    // The character format of the range; each field is valid when it is the same throughout.
    virtual KVFontDesc GetFontDesc(const KVRangeSpec& range);
    // Applies the valid fields of the description (a size by its absolute value); answers
    // whether anything changed and then announces "Font Changed".
    virtual bool ApplyFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo);
    virtual void SetFontDesc(const KVFontDesc& desc, const KVRangeSpec& range, UndoRecording undo);

    // The text without embedded objects and its format runs, moved to close the objects' gaps.
    virtual void GetAttributedText(KVAttributedString& out);
    // The text of the range without embedded objects; its runs keep their offsets in the text.
    virtual void GetAttributedTextOfRange(KVAttributedString& out, const KVRangeSpec& range);
    // Replaces the range with the string's text in its formats.
    virtual void ReplaceWithAttributedString(const KVAttributedString& string, const KVRangeSpec& range);
    void SetAttributedText(const KVAttributedString& string);

    // The paragraph format of the range; each field is valid when it is the same throughout.
    // The right indent is measured from the left edge of the page rectangle.
    virtual KVParagraphDesc GetParagraphDesc(const KVRangeSpec& range);
    // Applies the valid fields that differ from the range's format.
    virtual void SetParagraphDesc(const KVParagraphDesc& desc, const KVRangeSpec& range);

    // The style sheet at the range start; consistent when every paragraph of the range has it.
    virtual KVStyleSheetID GetStyleSheetID(const KVRangeSpec& range);
    virtual void SetStyleSheetID(const KVStyleSheetID& id, const KVRangeSpec& range);
    // Unlinks the range's text and paragraphs from their style sheets; their formats stay.
    void ClearStyleSheets(const KVRangeSpec& range);
    // Whether DefineStyleSheet redefines an existing style sheet.
    enum class Redefinition { kKeep, kReplace };
    // Makes a style sheet of the formats: a new one (its ids written into the paragraph format)
    // when the format names none, else, on kReplace, the named one is redefined.
    virtual void DefineStyleSheet(const KVFontSpec& font, KVParagraphSpec& paragraph, Redefinition redefine);
    // Finding paragraphs by style sheet; paragraph styles are compared without their sign. Each
    // answers -1 when no paragraph matches.
    // The start of the first paragraph with the sheet's style from the position on; with
    // kIncludeCurrent, a match holding the position answers the end of the position's paragraph
    // unless that ends the run. passedOther (may be null) is set when a paragraph of the other
    // sheet's style comes first.
    enum class CurrentParagraph { kSkip, kInclude };
    int FindParagraphByStyleSheet(const KVStyleSheetID& sheet, CurrentParagraph current,
                                  const KVStyleSheetID& other, bool* passedOther,
                                  const KVPositionSpec& position);
    // The last character of the nearest paragraph before the position's with the sheet's style.
    int FindPreviousParagraphByStyleSheet(const KVStyleSheetID& sheet, const KVPositionSpec& position);
    // The end (after the break) of the first paragraph from the position on with the sheet's
    // paragraph style; its text without the break goes to text.
    int FindNextParagraphWithText(const KVStyleSheetID& sheet, KVString& text,
                                  const KVPositionSpec& position);
    // Space before the range's paragraph in lines of its style sheet's font (of the font at the
    // range when it has none); 0 when that font has no height.
    int GetSpaceBeforeLines(const KVRangeSpec& range);
    // Sets the selection's space before to that many lines of the font at the position.
    void SetSpaceBeforeLines(int lines, const KVPositionSpec& position);

    // Engine document attributes switched by the text object.
    enum SwitchedAttribute : std::int64_t {
        kNoCaretAttribute = 0x8,
        kShowInvisiblesAttribute = 0x80,
        kSmartQuotesAttribute = 0x800,
    };
    virtual bool GetShowInvisibles();
    virtual void SetShowInvisibles(bool show);
    virtual bool GetSmartQuotes();
    virtual void SetSmartQuotes(bool smart);
    void SetHideCaret(bool hide);

    // The page colour, kept by the engine document.
    virtual KVColor GetBackgroundColor();
    virtual void SetBackgroundColor(const KVColor& color);
    virtual KVColor GetFileModeBackgroundColor();
    // The text colour and the colour of invisible characters, kept in the text's settings.
    virtual KVColor GetForegroundColor();
    virtual void SetForegroundColor(const KVColor& color);
    virtual KVColor GetFileModeForegroundColor();
    virtual void SetInvisiblesColor(const KVColor& color);
    KVColor GetInvisiblesColor() const;
    // Pushes the colours the text answers into its document and into the engine's page colour.
    void ApplyThemeColors();
    // Makes the named theme current and applies its colours; answers the theme current before.
    std::string SwitchTheme(const std::string& name);

    // ---- Editing, keys and the scrap ----
    // Names of the notifications an edit posts, with the text as sender.
    static constexpr const char* kTextChanged = "Text Changed";
    static constexpr const char* kSelectionChanged = "Selection Changed";
    static constexpr const char* kMaxScrollMayHaveChanged = "Check to see if max scroll changed";
    // Replaces the range by the UTF-8 text as one undoable step; an empty text only deletes.
    // A selection after the range moves with the text, one before it stays.
    virtual void SetText(const KVString& text, const KVRangeSpec& range);
    // Inserts the UTF-8 text at the selection, replacing a highlighted selection, as one
    // undoable typing step.
    virtual void TypeText(const KVString& text);
    // Deletes the range, keeping a paragraph break it ends with when it starts inside that
    // paragraph; an empty range does nothing.
    virtual void DeleteText(const KVRangeSpec& range);
    // The engine deletion of the range alone, with the caret left at its start.
    virtual void RemoveRange(const KVRangeSpec& range);
    // The range that DeleteText removes for the resolved range.
    KVGenericRange<int> GetRangeToDelete(KVGenericRange<int> range);

    // The preference that makes Home and End move the caret (true when absent); when false
    // they scroll to the top or the bottom and leave the selection alone.
    static constexpr const char* kNavigationKeysMimicWord = "Navigation Keys Mimic Word";
    // One typed key: the keys handled here, then the engine's typing as one undoable step.
    // The event comes back marked handled when the key was used.
    virtual void CharTyped(KVKeyEvent& event);
    // The navigation and editing keys the text handles itself; a read-only text swallows all.
    virtual void HandleKeyDown(KVKeyEvent& event);
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }
    // Whether typed keys go through sentence capitalisation; not in a plain text.
    virtual bool IsAutoCapitalize() const { return false; }
    // Before a typed key replaces a highlighted selection, and after it went in.
    virtual void OnCharacterTyped() {}
    virtual void OnTextTyped() {}
    // At the end of every CharTyped.
    virtual void OnKeyHandled(const KVKeyEvent&) {}
    // The range a key typed over the selection replaces: a paragraph break that ends a longer
    // selection stays, unless a deletion key removes whole paragraphs.
    KVGenericRange<int> GetRangeToReplace(KVGenericRange<int> selection, const KVKey& key);
    // The position's distance from the start of its paragraph.
    int GetOffsetInParagraph(const KVPositionSpec& position);
    // Command+Delete and Command+FwdDelete.
    void DeleteWordBackward();
    void DeleteWordForward();

    // The undoable that opens undo groups of this text's edits (for commands that group them).
    KVUndoable* GetUndoable() { return &mUndoable; }
    // Clipboard types of the styled-text scrap and of plain UTF-8 text.
    static constexpr const char* kScrapType = "com.korvel.scrap.folio";
    static constexpr const char* kPlainTextType = "public.utf8-plain-text";
    static constexpr const char* kScrollPositionChanged = "Scroll Position Changed";
    // Inserts the UTF-8 text at the range start, recording no undo.
    void InsertTextAt(const KVString& text, const KVRangeSpec& range);
    // Replaces the range by the source's text with its styles; answers the pasted range.
    virtual KVGenericRange<int> PasteText(KVFolioText& source, const KVRangeSpec& range);
    // A new empty scrap of this text's kind, owned by the caller (the model may be null).
    virtual std::unique_ptr<KVFolioScrapText> CreateScrap(const KVFolioScrapText* model);
    virtual void CopyToScrap(KVFolioScrapText& scrap, const KVRangeSpec& range);
    std::unique_ptr<KVFolioScrapText> CopyToNewScrap(const KVRangeSpec& range);
    // A new text holding the range with its styles, owned by the caller.
    std::unique_ptr<KVFolioText> CopyRangeToNewText(const KVRangeSpec& range);
    virtual KVGenericRange<int> PasteScrapText(KVFolioScrapText& scrap, const KVRangeSpec& range);
    // Replaces the range by the scrap, keeping a paragraph break the range ends with unless the
    // scrap brings its own; answers the pasted range.
    virtual KVGenericRange<int> PasteScrap(KVFolioScrapText& scrap, const KVRangeSpec& range);
    // Reads a written scrap from the block and pastes it; a damaged block throws and changes
    // nothing.
    virtual KVGenericRange<int> PasteScrapMemory(KVMemObject& block, const KVRangeSpec& range);
    // Smart spacing: adds a space to the scrap's text on each side where the copy wants one and
    // neither neighbour is punctuation or space. Answers the offset to paste at.
    virtual int PasteFromScrap(KVFolioScrapText& scrap, int offset);
    virtual void AfterPasteFromScrap(KVFolioScrapText&, int) {}
    // Replaces the range by plain UTF-8 text; answers {start, start + length - 1}.
    virtual KVGenericRange<int> PastePlainText(const KVString& text, const KVRangeSpec& range);
    // Pastes dropped data at the offset: a scrap, else plain text; answers the inserted range,
    // {offset, offset} when the data holds neither.
    virtual KVGenericRange<int> DropText(const std::map<KVClipboardType, KVMemObject>& data, int offset);
    virtual std::vector<KVString> GetScrapTypes() const;

protected:
    void WillWrite(KVOStream& stream) override;
    void DidWrite() override;
    // Empties the text, so that the engine reads into an empty document.
    void WillRead(KVIStream& stream) override;
    void DidRead() override;
    // The settings record; subclasses append their data after calling these.
    void ReadData(KVIStream& stream) override;
    void WriteData(KVOStream& stream) override;

private:
    void SetUp();
    // Attributes and host word: the engine settings of a text object, applied to owned documents.
    void ApplyEngineSettings();
    void SetHostInfoWord();
    void SetInitialViewRect();
    void ApplyDefaultFont();
    // Also clears the accumulated change flags.
    void SetEventsEnabled(bool enabled);

    KVUndoMgr* mUndoMgr = nullptr;
    KVFolioData mSettings;
    int mChangeFlags = 0;
    bool mEventsEnabled = false;
    bool mReadOnly = false;

    // ---- Content, formats and style sheets ----
    // The line height that space before is counted in at the range.
    std::int64_t LineHeightAt(const KVRangeSpec& range);

    // ---- Editing, keys and the scrap ----
    // The engine draw mode of an edit: the text draws as it changes.
    std::int64_t GetEditDrawMode() const;
    void SelectForEdit(KVGenericRange<int> range);
    void PostEditNotification(const char* name);
    void InsertAt(const std::u16string& units, std::int64_t position, std::int64_t mode);

    bool HandleDeletionKey(const KVKeyEvent& event);
    bool HandleNavigationKey(const KVKeyEvent& event);
    bool HandleParagraphKey(const KVKeyEvent& event);
    bool HandleLineKey(const KVKeyEvent& event);
    void ExtendSelectionForDeletion();
    void TypeKey(const KVKeyEvent& event);
    void AutoCapitalizeKey(KVKeyEvent& event, KVGenericRange<int> selection, KVGenericRange<int> paragraph);
    void RestartCapitalization(int expectedOffset);
    void FeedCharactersBeforeCaret(KVGenericRange<int> selection);
    int GetWordStart(int offset);
    KVGenericRange<int> GetWordAround(int offset);

    void RemoveRangeWithUndo(KVGenericRange<int> range);
    void InsertWithUndo(const std::u16string& units, int start);
    bool IsSeparatorAt(int offset);

    KVFolioTextUndoable mUndoable{*this};
    KVCapitalizationChecker mCapitalizer;
    // Where the capitalisation step expects the next key.
    int mCapitalizationOffset = 0;
};
