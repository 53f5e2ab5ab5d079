#pragma once
// KVFolioFindReplace: the find/replace engine over the text of the front text display.

#include <functional>
#include <string>

#include "aids/find/KVFindReplace.h"

class KVFolioText;
class KVTextDisplay;

// Binds the engine to the KVFolioText shown by a text display, looked up again at every call (the
// display source answers the front document window's display, or null), so one engine follows
// whichever window is in front. A match is a whole word when the units next to it are white space
// or punctuation other than the apostrophes; a replacement takes over the capitalisation of the
// text it replaces and is one undoable edit of the display. The text's units are read a block at
// a time, so a pass reads each unit without a search of the text. Main thread only.
class KVFolioFindReplace : public KVFindReplace {
public:
    // Answers the display to work on; null when there is none.
    using DisplaySource = std::function<KVTextDisplay*()>;

    explicit KVFolioFindReplace(DisplaySource displaySource);
    ~KVFolioFindReplace() override;

    // The display of the front document window, or null.
    virtual KVTextDisplay* GetTextDisplay();
    // The display's text, or null when there is no display or its text is no KVFolioText.
    KVFolioText* GetText();

    // The text to insert for a found text: the replacement upper-cased when the found text is all
    // capitals, with its first unit upper-cased when only the found text's first is, else as it is.
    static KVString MatchReplacementCase(const KVString& found, const KVString& replacement);
    // Whether the unit may stand next to a whole word: white space or punctuation, but not an
    // apostrophe (straight or curly), which makes it part of a longer word.
    static bool IsWordBoundary(char16_t unit);

protected:
    bool AcceptMatch(Words words, const KVGenericRange<int>& match) override;
    KVGenericRange<int> GetTextRange() override;
    char16_t GetCharAt(int offset) override;
    KVGenericRange<int> GetSelectionRange() override;
    void SetSelection(const KVRangeSpec& range) override;
    bool ReplaceSelection(const KVString& replacement, const KVString& find) override;
    void ShowSelection() override;
    void BeginReplaceAll() override;
    void EndReplaceAll() override;
    bool RefuseEdits() override;
    void ForgetUnits() override;

private:
    // The units of the text last read, [mUnitsStart, mUnitsStart + size).
    struct UnitBlock {
        const KVFolioText* text = nullptr;
        int start = 0;
        std::u16string units;
        void Clear() {
            text = nullptr;
            units.clear();
        }
    };
    void ReadUnitsAround(KVFolioText& text, int offset);

    DisplaySource mDisplaySource;
    UnitBlock mUnits;
    int mLastOffset = 0;
    // The text whose drawing a replace-all suspended, so that the same text resumes it.
    KVFolioText* mSuspendedText = nullptr;
};
