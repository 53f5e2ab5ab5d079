#pragma once
// KVReportWriter: report text collected in order and put at the end of a text in one insertion.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVAttributedString.h"
#include "Common/Text/KVParagraphDesc.h"

class KVFolioText;
class KVRangeSpec;

// A report writes strictly in order at the end of a text: formats for what comes next, then text.
// Inserting and formatting piece by piece lays the text out again after every piece, so the writer
// collects the pieces (text with its character formats, and each paragraph's format and tab
// stops) and Flush puts them in with one insertion, the paragraph formats then set once per run of
// paragraphs formatted alike, their layout left to whoever shows or reads the text next.
//
// A paragraph format or tab stop set applies to the paragraph being written (the text's last
// paragraph at first); a paragraph started by "\r" takes the format of the one before, as a
// paragraph split in a text does. The text (not owned) must outlive the writer. Main thread only.
class KVReportWriter {
public:
    explicit KVReportWriter(KVFolioText& text);
    KVReportWriter(const KVReportWriter&) = delete;
    KVReportWriter& operator=(const KVReportWriter&) = delete;
    // Whatever was not flushed is dropped.
    ~KVReportWriter() = default;

    // The character format of what is appended next.
    void SetFont(const KVFontDesc& font) { mFont = font; }
    const KVFontDesc& GetFont() const { return mFont; }
    // Sets the description's valid fields in the format of the paragraph being written.
    void SetParagraph(const KVParagraphDesc& desc);
    // Sets a tab stop of the paragraph being written (kind 0 removes the stop at the position).
    void SetTabStop(int position, int kind);
    // Removes every tab stop of the paragraph being written.
    void ClearTabStops();

    // How appended text takes its fonts: the current format as it is, or with each writing system
    // other than Latin in a font suited to it.
    enum class Scripts { kAsGiven, kPerScript };
    // Appends the UTF-8 text in the current character format.
    void Append(const std::string& text, Scripts scripts = Scripts::kAsGiven);
    // Appends the text in the given format.
    void AppendInFont(const std::string& text, const KVFontDesc& font, Scripts scripts);

    // Puts what was collected at the end of the text and moves the selection after it.
    void Flush();
    bool IsEmpty() const { return mCollected.empty() && !mFormatsChanged; }

private:
    // What a paragraph's tab stops become: when cleared, only the stops set; otherwise the stops
    // it had with those set (kind 0 removes).
    struct Tabs {
        bool cleared = false;
        std::map<int, int> set;
        bool operator==(const Tabs&) const = default;
    };
    struct Paragraph {
        KVParagraphDesc desc;
        Tabs tabs;
    };
    Paragraph& Current() { return mParagraphs.back(); }
    void AddRun(int units, const KVFontDesc& font);
    static bool SameFormat(const Paragraph& a, const Paragraph& b);
    void ApplyParagraphs(int insertedAt);
    void ApplyTabs(const Tabs& tabs, const KVRangeSpec& range);

    KVFolioText& mText;
    KVFontDesc mFont;
    std::string mCollected;
    // The character formats of the collected text, and its length in UTF-16 units.
    std::vector<KVAttributedString::Run> mRuns;
    int mUnits = 0;
    std::vector<Paragraph> mParagraphs;
    bool mFormatsChanged = false;
};
