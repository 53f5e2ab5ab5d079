#pragma once
// KVTextInterface: the abstract face of an editable text that the rest of the system programs
// against.

#include <map>
#include <memory>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "Common/Notify/KVSubject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"

class KVDisplayPane;
class KVFolioMouseListener;
class KVFontDesc;
class KVGraphics;
class KVKeyEvent;
class KVMemObject;
class KVPaintSurface;
class KVParagraphDesc;
class KVParagraphSpec;
class KVPositionSpec;
class KVRangeSpec;
class KVStyleSheetID;

// What commands, panes, reports, exporters, the idle text processors and the writing aids ask of
// a text and tell it to do. Every target is a range specification that the text resolves at the
// moment of the call; offsets, lengths and ranges count UTF-16 code units. The text objects
// implement it together with KVRangeSpecAccessor, whose GetRange and GetOffset they answer here
// too. The interface keeps no data; the few operations with a body give the plain answers below.
// Main thread only.
class KVTextInterface : public KVSubject {
public:
    using Range = KVGenericRange<int>;
    using Rect = KVGenericRect<int>;
    // Dropped data: memory objects by clipboard type name.
    using DropData = std::map<KVString, KVMemObject>;

    KVTextInterface() = default;
    KVTextInterface(const KVTextInterface&) = delete;
    KVTextInterface& operator=(const KVTextInterface&) = delete;
    ~KVTextInterface() override;

    // True when the text belongs to a secured document.
    virtual bool IsSecured() const = 0;
    // Number of UTF-16 code units.
    virtual int GetTextSize() = 0;
    // The characters of the range as UTF-8 text (the UTF-16 text of GetUnicodeText converted).
    virtual KVString GetText(const KVRangeSpec& range, bool withHiddenText, bool withObjectCharacters) = 0;
    // The characters of the range as UTF-16 code units; the two options are the text object's.
    virtual KVString::UTF16String GetUnicodeText(const KVRangeSpec& range, bool withHiddenText,
                                                 bool withObjectCharacters) = 0;
    // Replaces the range by the text.
    virtual void SetText(const KVRangeSpec& range, const KVString& text) = 0;
    // The code unit at the offset; a space (32) at the end of the text.
    virtual char16_t GetCharacterAt(int offset) = 0;
    virtual void DeleteText(const KVRangeSpec& range) = 0;
    // Pastes the content of another text at the range.
    virtual void PasteText(const KVRangeSpec& range, KVTextInterface& source) = 0;
    virtual KVFontDesc GetFontDesc(const KVRangeSpec& range) = 0;
    // Applies the valid fields of the format to the range; `flag` is the text object's option.
    virtual void ApplyFontDesc(const KVFontDesc& format, const KVRangeSpec& range, int flag) = 0;
    // The paragraph format of the range. Base: a description with nothing valid.
    virtual KVParagraphDesc GetParagraphDesc(const KVRangeSpec& range);
    virtual void SetParagraphDesc(const KVParagraphDesc& format, const KVRangeSpec& range) = 0;
    // The style sheet of the range; not consistent when the paragraphs of the range differ.
    virtual KVStyleSheetID GetStyleSheetID(const KVRangeSpec& range) = 0;
    // Defines or updates one style sheet of the text.
    virtual void DefineStyleSheet(const KVStyleSheetID& styleSheet, const KVFontDesc& format,
                                  const KVParagraphSpec& paragraphFormat) = 0;
    // Gives the paragraphs that cover the range the style sheet and posts "Font Changed".
    virtual void ApplyStyleSheet(const KVStyleSheetID& styleSheet, const KVRangeSpec& range) = 0;
    // A drawing context on the text's drawing port.
    virtual std::unique_ptr<KVGraphics> CreateGraphics() = 0;

    // Resolves a specification against the text (the text's KVRangeSpecAccessor::GetRange).
    virtual Range GetRange(const KVRangeSpec& spec) = 0;
    // Resolves a position (the text's KVRangeSpecAccessor::GetOffset).
    virtual int GetOffset(const KVPositionSpec& position) = 0;

    virtual void SetSelection(const KVRangeSpec& range, bool scrollIntoView) = 0;
    // Moves the caret, or extends the selection with `extend`, by a unit (codes 0 to 6 of the
    // text object: character, word, line and so on).
    virtual void MoveSelection(int unit, bool forward, bool extend) = 0;
    // Moves the caret by a signed number of characters through the text engine; `engineValue`
    // is passed through to the engine.
    virtual void MoveCaretBy(int count, int engineValue) = 0;
    // Bounds of the text's paint surface. Base: the empty rectangle.
    virtual Rect GetSurfaceBounds();
    // Marks the whole paint surface as needing display.
    virtual void Redraw() = 0;
    // Marks where the characters of the range show as needing display: what is drawn over them
    // changed (a mark under a word), not their lines. Base: Redraw.
    virtual void RedrawRange(const Range& range);
    // Bounds of the laid-out lines at the position. Base: the empty rectangle.
    virtual Rect GetLineBounds(const KVPositionSpec& position, bool firstOption, bool secondOption);
    // Rectangle of the character at the position with both options set. Base: the empty rectangle.
    virtual Rect GetCharacterRect(const KVPositionSpec& position);
    // Rectangle of the character at the position. Base: the empty rectangle.
    virtual Rect GetCharacterRect(const KVPositionSpec& position, bool firstOption, bool secondOption);

    // Raises the drawing-suspension counter.
    virtual void SuspendDrawing() = 0;
    // Lowers it (never below 0); redraws when `redraw` is 1 and drawing is no longer suspended.
    virtual void ResumeDrawing(int redraw) = 0;
    virtual bool IsDrawingSuspended() = 0;

    // A copy of the shared handle of the text's paint surface.
    virtual KVPaintSurface GetPaintSurface() = 0;
    // Binds the text to the surface; `force` rebinds even the same surface.
    virtual void SetPaintSurface(const KVPaintSurface& surface, bool force) = 0;
    virtual KVDisplayPane* GetPane() = 0;
    virtual void SetPane(KVDisplayPane* pane) = 0;
    // The listener to which the text passes mouse events. Base: ignored.
    virtual void SetMouseListener(KVFolioMouseListener* listener);
    // Shows (true) or hides the selection and caret.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() = 0;

    // Pastes scrap data held in a memory object at the range.
    virtual void PasteScrapMemory(const KVRangeSpec& range, KVMemObject& scrap) = 0;
    // Inserts UTF-8 text at the range and posts "Text Changed" and "Selection Changed".
    virtual void PasteString(const KVRangeSpec& range, const KVString& text) = 0;
    virtual bool GetShowInvisibles() = 0;
    // Sets it and sends the text's listener a KVTextEvent with KVTextEvent::kInvisiblesChanged.
    virtual void SetShowInvisibles(bool show) = 0;
    // One step of caret blinking while the text is active. Base: nothing.
    virtual void Idle();
    // Handles one typed key. Base: nothing.
    virtual void CharTyped(KVKeyEvent& event);

    // The zoom shown to the user in thousandths (1000 = 100 %).
    virtual int GetZoomLevel() = 0;
    // The text engine's own scale in thousandths. Base: GetZoomLevel.
    virtual int GetEngineZoomLevel();
    // Sets the zoom and redraws.
    virtual void SetZoomLevel(int zoom) = 0;
    virtual bool GetSmartQuotes() = 0;
    virtual void SetSmartQuotes(bool on) = 0;

    // Scrolls to the range; the screenplay text sends it, with `text`, as its "ScrollTo" command.
    virtual void ScrollTo(const KVString& text, const KVRangeSpec& range) = 0;
    // The number of laid-out lines of the whole text. Base: 0.
    virtual int CountLines();
    // Inserts dropped data at the offset; answers whether anything was inserted.
    virtual bool DropText(const DropData& data, int offset) = 0;
    // Empties the set of names the text keeps; answers 0.
    virtual int ClearNameSet() = 0;
    // The clipboard type names the text can read. Base: none.
    virtual std::vector<KVString> GetScrapTypes();
};
