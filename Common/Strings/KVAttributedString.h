#pragma once
// KVAttributedString: styled text outside a text object.

#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVStreamObject.h"
#include "Common/Text/KVGenericRange.h"

class KVIStream;
class KVOStream;

// A UTF-8 text and a list of runs, each giving the character format of a range of the text.
// Styled fragments travel between the text objects and whatever stores or builds them (paragraph
// data, scene summaries, the charset detector) in this form. Runs are kept exactly as supplied:
// never sorted, merged, clipped or moved when the text changes; the Append forms produce runs
// that follow one another without gaps.
class KVAttributedString : public KVStreamObject {
public:
    // The format of one range of the text; offsets in UTF-16 code units, end exclusive.
    struct Run {
        KVGenericRange<int> range{0, 0};
        KVFontDesc font;

        Run() = default;
        Run(KVGenericRange<int> runRange, const KVFontDesc& runFont) : range(runRange), font(runFont) {}
    };

    // Empty text and one run {0, 0} in "Arial" 12, plain, black on white, every field valid.
    KVAttributedString();
    KVAttributedString(const std::string& text, const std::vector<Run>& runs);
    KVAttributedString(const KVAttributedString&) = default;
    KVAttributedString& operator=(const KVAttributedString&) = default;
    // A moved-from string is empty, with no runs.
    KVAttributedString(KVAttributedString&& other) noexcept;
    KVAttributedString& operator=(KVAttributedString&& other) noexcept;
    ~KVAttributedString() override = default;

    // Run count (int32), then per run start and end (int32) and the format as a record, then the
    // text as the keyed string "AttrString". Reading replaces the runs and the text; damaged data
    // (a count or record past the end, a run outside the text) throws KVException
    // "Corrupted file" and leaves the object as it was.
    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    std::string GetText() const { return mText; }
    // Replaces the text; the runs stay as they are.
    void SetText(const std::string& text) {
        mText = text;
        mUnits = kNotCounted;
    }
    std::vector<Run>& GetRuns() { return mRuns; }
    const std::vector<Run>& GetRuns() const { return mRuns; }
    void SetRuns(const std::vector<Run>& runs) { mRuns = runs; }
    // Exchange the text or the runs with the argument, without copying.
    void TakeText(std::string& text) {
        mText.swap(text);
        mUnits = kNotCounted;
    }
    void TakeRuns(std::vector<Run>& runs) { mRuns.swap(runs); }

    // True when the text is empty, whatever the runs.
    bool IsEmpty() const { return mText.empty(); }
    // Empty text and no runs.
    void Clear();

    // Appends the text and a run over it in the format (an empty run for an empty text).
    void Append(const std::string& text, const KVFontDesc& font);
    // Appends the other string's text and copies of its runs, moved by this text's UTF-16 length.
    void Append(const KVAttributedString& other);

    // The end of the last run plus one; 0 without runs.
    int GetRunsLimit() const;

    // Equal texts (byte for byte) and equal runs position by position (range and format).
    bool operator==(const KVAttributedString& other) const;
    bool operator!=(const KVAttributedString& other) const { return !(*this == other); }

    // The length of a UTF-8 text in UTF-16 code units.
    static int UnicodeLength(const std::string& text);

private:
    static constexpr int kNotCounted = -1;
    // The text's UTF-16 length, counted once and kept while the text grows by appends.
    int TextUnits() const;

    std::string mText;
    std::vector<Run> mRuns;
    // The text's UTF-16 length while it is well-formed and known; kNotCounted otherwise.
    mutable int mUnits = 0;
};
