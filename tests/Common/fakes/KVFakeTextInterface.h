/*
 * Keeps one UTF-16 string in memory and answers the text interface's calls from it, so code that
 * edits or measures a text can run without a real view. Edits and reads start from a range spec,
 * which Resolve turns into offsets that fit the string. Most view settings are plain members that
 * a setter stores and a getter returns, with no effect on the string. Formats and style sheets are
 * accepted and dropped, and reading them back gives default values. Redraws and reads of UTF-16
 * text are counted for tests to compare.
 */
#pragma once
// A plain editable text for tests of code that programs against KVTextInterface.

#include <optional>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVPaintSurface.h"
#include "Common/Text/KVStyleSheetID.h"
#include "Common/Text/KVTextInterface.h"
#include "tests/Common/fakes/KVFakeText.h"

// KVTextInterface over KVFakeText's layout of a UTF-16 string. Edits change the string and, as
// the text objects' engine hooks do, report themselves to KVTextProcessorRegistry (a replacement
// as a deletion, then an insertion). The visible range can be fixed directly; formats, drawing
// and panes are inert and only counted where tests look at them.
class KVFakeTextInterface : public KVTextInterface, public KVFakeText {
public:
    explicit KVFakeTextInterface(std::u16string text = {});

    const std::u16string& GetString() const { return mString; }
    // Fixes the answer of GetVisibleRange (otherwise the visible rectangle's text).
    void SetVisible(const KVGenericRange<int>& range) { mVisible = range; }
    // Redraw raises this count even while drawing is suspended. No method sets it back, so a test
    // that cares about one step compares the values before and after it.
    int GetRedrawCount() const { return mRedraws; }
    int GetUnicodeTextCount() const { return mUnicodeTextCalls; }

    bool IsSecured() const override { return false; }
    // Counts UTF-16 units, not characters: a character outside the basic plane adds two.
    int GetTextSize() override { return static_cast<int>(mString.size()); }
    KVString GetText(const KVRangeSpec& range, bool withHiddenText, bool withObjectCharacters) override;
    KVString::UTF16String GetUnicodeText(const KVRangeSpec& range, bool withHiddenText,
                                         bool withObjectCharacters) override;
    void SetText(const KVRangeSpec& range, const KVString& text) override;
    char16_t GetCharacterAt(int offset) override;
    void DeleteText(const KVRangeSpec& range) override;
    void PasteText(const KVRangeSpec& range, KVTextInterface& source) override;
    // The range is ignored and ApplyFontDesc stores nothing, so a font applied earlier can't be
    // read back here.
    KVFontDesc GetFontDesc(const KVRangeSpec&) override { return KVFontDesc(); }
    void ApplyFontDesc(const KVFontDesc&, const KVRangeSpec&, int) override {}
    void SetParagraphDesc(const KVParagraphDesc&, const KVRangeSpec&) override {}
    KVStyleSheetID GetStyleSheetID(const KVRangeSpec&) override { return KVStyleSheetID(); }
    void DefineStyleSheet(const KVStyleSheetID&, const KVFontDesc&, const KVParagraphSpec&) override {}
    void ApplyStyleSheet(const KVStyleSheetID&, const KVRangeSpec&) override {}
    std::unique_ptr<KVGraphics> CreateGraphics() override;

    // Passes on what the spec yields, with no clipping added here; Resolve is the method that
    // clips to the text.
    Range GetRange(const KVRangeSpec& spec) override { return KVRangeSpecAccessor::GetRange(spec); }
    // The base must be named: an unqualified call would find this override again and never return.
    int GetOffset(const KVPositionSpec& position) override { return KVFakeText::GetOffset(position); }
    KVGenericRange<int> GetVisibleRange() override;

    void SetSelection(const KVRangeSpec& range, bool) override;
    void MoveSelection(int, bool, bool) override {}
    void MoveCaretBy(int, int) override {}
    void Redraw() override { ++mRedraws; }
    // A counter rather than a flag, so suspensions nest: two calls leave it at 2, and drawing
    // counts as suspended as long as it is above zero.
    void SuspendDrawing() override { ++mSuspension; }
    void ResumeDrawing(int redraw) override;
    bool IsDrawingSuspended() override { return mSuspension > 0; }
    KVPaintSurface GetPaintSurface() override;
    void SetPaintSurface(const KVPaintSurface& surface, bool) override { mSurface = surface; }
    KVDisplayPane* GetPane() override { return mPane; }
    // Stores the bare pointer and takes no ownership; the caller keeps the pane alive for as long
    // as it is read back.
    void SetPane(KVDisplayPane* pane) override { mPane = pane; }
    void SetActive(bool active) override { mActive = active; }
    bool IsActive() override { return mActive; }
    void PasteScrapMemory(const KVRangeSpec&, KVMemObject&) override {}
    // Takes the same route as SetText, so a pasted string is reported as the same kind of
    // replacement.
    void PasteString(const KVRangeSpec& range, const KVString& text) override { SetText(range, text); }
    bool GetShowInvisibles() override { return mShowInvisibles; }
    void SetShowInvisibles(bool show) override { mShowInvisibles = show; }
    int GetZoomLevel() override { return mZoom; }
    void SetZoomLevel(int zoom) override { mZoom = zoom; }
    bool GetSmartQuotes() override { return mSmartQuotes; }
    void SetSmartQuotes(bool on) override { mSmartQuotes = on; }
    void ScrollTo(const KVString&, const KVRangeSpec&) override {}
    // False tells the caller that nothing was dropped; the string stays as it is.
    bool DropText(const DropData&, int) override { return false; }
    int ClearNameSet() override { return 0; }

private:
    // The range clipped to the text.
    Range Resolve(const KVRangeSpec& spec);
    void Replace(const Range& range, const std::u16string& units);

    std::u16string mString;
    // Empty until SetVisible is called. That method can replace the fixed range but not remove it,
    // so a fake that has one keeps answering with a fixed range.
    std::optional<KVGenericRange<int>> mVisible;
    std::optional<KVPaintSurface> mSurface;
    KVDisplayPane* mPane = nullptr;
    int mRedraws = 0;
    int mUnicodeTextCalls = 0;
    int mSuspension = 0;
    int mZoom = 1000;
    bool mActive = false;
    bool mShowInvisibles = false;
    bool mSmartQuotes = true;
};
