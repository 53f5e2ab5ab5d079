#pragma once
// KVStyleSheetParagraphs: a text object's paragraphs as their style sheets see them.

#include "FolioText/Text/KVFolioText.h"

class KVPositionSpec;
class KVRangeSpec;
class KVString;
class KVStyleSheetID;

// Finds the paragraphs of a text by their style sheets, counts their space before in lines of a
// style sheet's font, and gives the text's last paragraph a style sheet. Paragraph styles are
// compared without their sign. Made with the
// text, which it must not outlive.
class KVStyleSheetParagraphs {
public:
    explicit KVStyleSheetParagraphs(KVFolioText& text) : mText(text) {}
    KVStyleSheetParagraphs(const KVStyleSheetParagraphs&) = delete;
    KVStyleSheetParagraphs& operator=(const KVStyleSheetParagraphs&) = delete;

    // Each Find answers -1 when no paragraph matches.
    // The start of the first paragraph with the sheet's style from the position on; with
    // kInclude, a match holding the position answers the end of the position's paragraph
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
    // The same for a space before (points) already read from the range's paragraph.
    int SpaceBeforeInLines(int spaceBefore, const KVRangeSpec& range);
    // The same with the range's style sheet already read (GetStyleSheetID there), for a writer
    // that read every paragraph's at once.
    int SpaceBeforeInLines(int spaceBefore, const KVRangeSpec& range, const KVStyleSheetID& styleSheet);
    // Sets the selection's space before to that many lines of the font at the position.
    void SetSpaceBeforeLines(int lines, const KVPositionSpec& position);

    // ApplyStyleSheetToParagraph for the empty paragraph at the end of the text, without clearing
    // its old style sheet first where setting the new one replaces everything the clearing would
    // change (both named styles exist and the paragraph does not hold the named paragraph values
    // yet). Between the two a subclass's SetStyleSheetID sees the paragraph's old style sheet,
    // not none: the caller answers for that. Posts "Font Changed" without a sender.
    void ApplyStyleSheetToEndParagraph(const KVStyleSheetID& styleSheet);
    // Turns into paragraph breaks the last line feed before the position and the first one from
    // it on, both within the position's paragraph; -1 (or the selection start) stands for the
    // selection's end. The selection is kept.
    void NormalizeParagraphBreaks(int position);

private:
    // The line height that space before is counted in at the range.
    std::int64_t LineHeightAt(const KVRangeSpec& range);
    std::int64_t LineHeightAt(const KVRangeSpec& range, const KVStyleSheetID& styleSheet);

    KVFolioText& mText;
};
