#pragma once
// KVTextImportObject: a screenplay kept as plain text read into a script with its elements found.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/Import/KVImportObject.h"
#include "interchange/Import/KVImportedParagraphs.h"
#include "interchange/Import/KVTextImportLine.h"

class KVSPText;
class KVTextDecoder;

// Reads the file three times, the lines of up to kStepBytes of it a step: a survey (lines, blank lines,
// longest line), a learning pass that classifies every line once and keeps what firm decisions show
// (indentation and lengths per element, the case of action lines, blank lines before dialogue), and the
// import pass that classifies again with that knowledge, drops page numbers and CONTINUED/MORE lines, joins
// hard-wrapped lines into their paragraphs and takes leading scene numbers. Lines are read in windows of at
// most 1024 bytes (a longer line reads as several), in the file's one character set; a CR LF pair is one line
// end. The paragraphs read go into the script in one insertion, in a step of their own after the
// passes. The progress range is twice the file's length.
class KVTextImportObject : public KVImportObject {
public:
    KVTextImportObject(KVSPText* text, KVIStream* stream, const std::string& name);
    ~KVTextImportObject() override;
    KVTextImportObject(const KVTextImportObject&) = delete;
    KVTextImportObject& operator=(const KVTextImportObject&) = delete;

    bool DoStep(std::int32_t& progress) override;
    std::int32_t GetStepCount() override;

    // Decides the current line's element from it and its neighbours; true when firm.
    bool ClassifyLine(KVTextImportLine& current, const KVTextImportLine& next,
                      const KVTextImportLine& previous);
    static bool IsPageMarkerLine(const KVTextImportLine& line);

    // What the passes learned (read by tests).
    bool IsMultiCamera() const { return mMultiCamera; }
    bool HasShortLines() const { return mShortLines; }
    int GetBlankPercent() const { return mBlankPercent; }
    const KVImportedParagraphs& GetParagraphs() const { return mParagraphs; }

    static constexpr int kWindowLength = 1024;
    // The most of the file one step reads on (it ends at the line that reaches it, or at the
    // pass's end).
    static constexpr int kStepBytes = 16 * 1024;
    // Files up to this size are decoded once: the survey pass keeps each line it decodes and the
    // later passes read them back. Larger files are decoded again in each pass, in bounded memory.
    static constexpr int kKeptLinesLimit = 16 * 1024 * 1024;
    // Another limit, for a test that reads the same file both ways; set before the first step.
    void SetKeptLinesLimit(int bytes) { mKeptLinesLimit = bytes; }

private:
    struct IndentStat {
        int count;
        int indent;
        KVElementTypeID type;
    };
    struct ElementStat {
        int count;
        int totalBytes;
        int maxBytes;
        int averageBytes;
        KVElementTypeID type;
    };
    enum class Pass { kSurvey, kLearn, kImport, kDone };

    // Reads the next line (raw, decoded) into the record; `blanks` carries the blank lines. The
    // line answered stays valid until the next read.
    std::string_view ReadLine(KVTextImportLine* record, int& blanks);
    // Reads and decodes the next line from the file into mLine; `blanks` gets the blank lines
    // after it.
    void DecodeLine(int& blanks);
    // Reads lines until one is not empty (or the stream ends); its raw text into `text` (empty at
    // the end).
    struct LineText;
    void ReadNonEmptyLine(KVTextImportLine& record, int& blanks, LineText& text);
    void SurveyStep();
    void LearnStep();
    void ImportStep();
    void Rewind();
    void RecordStatistics(bool firm, const KVTextImportLine& current, const KVTextImportLine& previous);
    void FinishLearning();
    int CompareWithElementLength(int length, KVElementTypeID type) const;
    KVElementTypeID ElementForIndent(int indent) const;
    bool StartsNewParagraph(const KVTextImportLine& current) const;
    void AppendLine(std::string_view raw, const KVTextImportLine& record, bool newParagraph);
    bool AtEnd() const;
    // Where the reading stands in the file: lines read back keep it here and move the stream to
    // it at the end of a step (each line would cost two calls of the stream).
    int ReadPosition() const;
    // The next line becomes the current one, the current one the previous.
    void MoveOnALine();

    // A line as the survey pass read it: where its decoded text stands in mKeptText, the blank
    // lines after it and where the next one starts. The texts of all lines share one buffer, and
    // lines are analysed into the records, which keep their room: no line costs an allocation of
    // its own.
    // The learning pass keeps with a line the facts of its analysis where the line's kind allows
    // (KVTextImportLine::Facts), and the import pass gives its record from them.
    // A line that is its bytes in the file as they stand (UTF-8 throughout) is kept as where it
    // stands in the file; only lines that were converted are copied into mKeptText.
    struct KeptLine {
        int start = 0;
        int length = 0;
        int blanks = 0;
        int after = 0;
        bool inFile = false;
        bool blank = false;  // only blanks and tabs (IsBlankLine), as the survey found
        bool factsKept = false;
        KVTextImportLine::Facts facts;
    };
    // A line's raw text as the passes hold it: a view of the kept lines when they are read back
    // (they stay where they are), else of a copy of its own.
    struct LineText {
        std::string owned;
        std::string_view view;
    };

    KVSPText* mScriptText;
    std::vector<KeptLine> mKeptLines;
    std::string mKeptText;
    int mKeptLinesLimit = kKeptLinesLimit;
    bool mKeepingLines = false;
    // The file's bytes, read whole when its lines are kept (empty otherwise).
    std::string mBytes;
    // The window read from the stream when the file is not read whole, and the last line decoded.
    std::string mWindow;
    std::string mLine;
    // The last line decoded: a view of the file's bytes where they are its text, else of mLine.
    std::string_view mLineView;
    bool mLineInFile = false;
    // Whether the line ReadLine answered last is blank, for a line read back (IsBlankLine once).
    bool mReadBlank = false;
    bool mReplayingLines = false;
    int mReplayPosition = 0;
    std::size_t mNextKeptLine = 0;
    std::int32_t mTotal = 0;
    int mStart = 0;  // after a byte-order mark
    std::unique_ptr<KVTextDecoder> mDecoder;
    bool mShortLines = false;
    int mBlankPercent = 0;
    std::vector<IndentStat> mIndentStats;
    std::vector<ElementStat> mElementStats;
    const ElementStat* mDialogueStat = nullptr;  // Dialogue's statistics once learnt
    int mUpperActionCount = 0;
    int mMixedActionCount = 0;
    int mSpacedDialogueCount = 0;
    int mUnspacedDialogueCount = 0;
    bool mActionUpper = false;
    bool mDialogueSpaced = false;
    int mLongestLine = 0;
    int mBlankLines = 0;
    int mLineCount = 0;
    Pass mPass = Pass::kSurvey;
    bool mLearning = false;
    bool mMultiCamera = false;
    // The line before, the line classified and the one after it, in three records that keep
    // their places (and their strings' room) while their roles turn.
    std::array<KVTextImportLine, 3> mRecords;
    KVTextImportLine* mPrevious = &mRecords[0];
    KVTextImportLine* mCurrent = &mRecords[1];
    KVTextImportLine* mNext = &mRecords[2];
    int mPosition = 0;
    std::array<LineText, 2> mTexts;
    LineText* mCurrentText = &mTexts[0];
    LineText* mNextText = &mTexts[1];
    bool mShortDialogue = true;
    int mPendingBlankLines = 0;
    // The Character names imported so far (the names SmartType learns from the import).
    std::set<std::string> mCharacterNames;
    KVImportedParagraphs mParagraphs;
};
