#pragma once
// KVRTFExportObject: a document's text as a Rich Text Format file.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "interchange/Export/KVDocumentExportObject.h"

class KVFontSpec;
class KVXMLRunFormats;

// A header with a font table of the fonts the document uses (numbered by their place in the
// system's sorted font table plus 1), for a screenplay a style sheet of one style per element,
// fixed document and section settings, then one group per style run restating its paragraph
// and character format in full, and the closing brace. The runs are found by the first step and
// written up to kRunsPerStep a step. Characters outside ASCII are written as \uN? escapes (the
// file declares the ANSI character set), and a run's right indent as its distance from the right
// edge of the text, as the style sheet writes it.
class KVRTFExportObject : public KVDocumentExportObject {
public:
    static constexpr int kFileKind = 20;
    static constexpr int kRunsPerStep = 64;

    KVRTFExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream, const std::string& name);
    ~KVRTFExportObject() override;

    bool DoStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;

    // The text escaped for RTF: CR as \par, the soft line break as \line, braces and
    // backslashes escaped, tabs as \tab, every character above 0x7F as \uN? (N signed 16-bit,
    // a character beyond the BMP as its two surrogates); last adds the final \par.
    static std::string Escaped(const std::string& utf8, bool last);
    // The same appended to the bytes.
    static void AppendEscaped(std::string_view utf8, bool last, std::string& out);

private:
    struct RunInfo {
        int start = 0;
        int end = 0;
        int alignment = 0;
        int firstIndent = 0;
        int leftIndent = 0;
        int rightIndent = 0;
        int spaceBefore = 0;
        int spacingCode = 1;
        int element = 0;               // index + 1 in the element list; 0 for none
        int font = 0;                  // the run's font, its place in mFonts
        std::int64_t styleIndex = -1;  // the run's style record; -1 for none
        // Whether the run writes the same control words as the other: of one style record and
        // paragraph format.
        bool HasFormatOf(const RunInfo& other) const;
    };
    struct KeptFormat {
        RunInfo run;
        std::string words;
    };
    static constexpr std::size_t kKeptFormats = 64;

    void CollectRuns();
    // The place in mFonts of the run's font, each style record's read once.
    int FontOf(std::int64_t styleIndex, KVGenericRange<int> range, KVXMLRunFormats& formats);
    void WriteHeader();
    void WriteFontTable();
    void WriteStyleLine(std::size_t index);
    std::int32_t WriteRun(const RunInfo& run);
    // The control words that open the run's group and state its format, up to its text.
    const std::string& FormatWords(const RunInfo& run);
    void AppendFormatWords(const RunInfo& run, std::string& out);
    int FontNumber(const std::string& name);
    int LineHeight(const KVFontSpec& font);
    int ViewRight() const;

    // One entry a style run of the whole text, kept small: a long text has tens of thousands.
    std::vector<RunInfo> mRuns;
    std::vector<KVFontDesc> mFonts;  // the fonts the runs have, each once
    std::vector<int> mFontOfRecord;  // each style record's place in mFonts; -1 until read
    RangeCutter mTexts{*this};
    std::size_t mNextRun = 0;
    bool mHeaderWritten = false;
    bool mClosed = false;
    std::map<std::string, int> mLineHeights;
    std::vector<std::pair<std::string, int>> mFontNumbers;  // each font name's number, once looked up
    std::string mOut;                                       // the bytes of the step being written
    std::string mRunText;              // the text of the run being written, its room kept between runs
    std::vector<KeptFormat> mFormats;  // the control words of the formats met, in the order met
    std::size_t mLastFormat = 0;       // the one the last run had
    std::string mOwnWords;             // those of a run whose format is not kept
};
