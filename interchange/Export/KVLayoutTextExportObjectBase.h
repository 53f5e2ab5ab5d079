#pragma once
// KVLayoutTextExportObjectBase: a document written line by line as it is laid out.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Graphics/KVGeometry.h"
#include "FolioText/Paragraphs/KVParagraphDescReader.h"
#include "interchange/Export/KVDocumentExportObject.h"

class KVLaidOutLines;
class KVSceneNumberMgr;

// One output line per laid-out line, indented with spaces to the line's position at 10 columns
// to the inch (72 points to the inch), with empty lines for the paragraph's space before and its
// line spacing. With the header flag every page after the first begins with a form feed, and
// each page shown with a header begins with the header's text right-aligned to column 70 and an
// empty line; with the scene-number flag the scene number of a screenplay paragraph stands
// beside its first line on the sides the script shows numbers on. UTF-8, lines end with CR LF.
// Up to kLinesPerStep laid-out lines a step. The first step lays the text out to its end and reads the lines,
// their pages and left edges in one walk, and a script's paragraphs with their formats from its kept element
// walk when there is one; otherwise the paragraphs and formats are read a stretch at a time just ahead of the
// lines. Each line's text is cut from the text's units as shown, read a window at a time. What a walk cannot
// answer is asked of the text.
class KVLayoutTextExportObjectBase : public KVDocumentExportObject {
public:
    static constexpr int kFileKind = 21;
    static constexpr int kHeaderColumn = 70;
    static constexpr double kColumnsPerInch = 10.0;
    static constexpr double kPointsPerInch = 72.0;

    enum class Headers { kOff, kOn };
    enum class SceneNumbers { kOff, kOn };

    KVLayoutTextExportObjectBase(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                 const std::string& name, Headers headers, SceneNumbers numbers);
    ~KVLayoutTextExportObjectBase() override;

    bool DoStep(std::int32_t& position) override;
    std::int32_t GetStepCount() override;

    // Points as whole columns (towards zero).
    static int ToColumns(double points);

    // The laid-out lines one step writes at most: a step per line would spend more on reporting
    // progress than on the line.
    static constexpr int kLinesPerStep = 64;

protected:
    // Writes the bytes of one step's lines (the HTML page escapes them).
    virtual void WriteStepBytes(std::string_view bytes) { Write(bytes); }
    // Writes the lines of one step from the one starting at the position; the start of the next
    // line.
    int WriteLines(int position);
    // Collects bytes of the lines being written; WriteLines writes them together.
    void Put(std::string_view bytes) { mOut.append(bytes); }
    // As many spaces; none for a count below 1.
    void PutSpaces(int count) {
        if (count > 0) mOut.append(static_cast<std::size_t>(count), ' ');
    }

private:
    // Writes the line starting at the position into the bytes collected; the start of the next line.
    int WriteLine(int position);
    void WritePageHeader(int pageIndex);
    // The scene number of the paragraph starting at the position, as the scene-number manager's
    // GetParagraphDataText gives it; positions asked for go forward, and the paragraph data's runs,
    // in text order, are walked once for them all.
    std::string NumberText(int position);
    // The lines, the paragraphs and their formats read at the first step.
    void ReadLayout();
    // The paragraph read that holds the position (positions asked for go forward); none when
    // the walk read none there.
    std::optional<std::size_t> ParagraphHolding(int position);
    // Without a script's kept walk, the paragraphs from the one holding the position through
    // kParagraphStretch units on, and their formats, in place of those read before: the text is
    // scanned for its breaks just before its lines are cut from the same units, while they are
    // still in the cache, not in a walk over the whole text first.
    void ReadParagraphStretch(int position);
    static constexpr int kParagraphStretch = 32768;

    Headers mHeaders;
    SceneNumbers mSceneNumbers;
    KVGenericRect<int> mTextArea;
    int mLastPageIndex = -1;
    // The paragraph the last line written lies in, and its format.
    KVGenericRange<int> mParagraph{0, 0};
    const KVParagraphDescReader::Spacing* mParagraphDesc = nullptr;
    // The spacing of a paragraph the walk did not read, asked of the text.
    std::optional<KVParagraphDescReader::Spacing> mOwnDesc;
    std::optional<std::size_t> mParagraphIndex;
    std::unique_ptr<KVLaidOutLines> mLines;
    int mLength = 0;                       // the text's length, read with the layout
    KVSceneNumberMgr* mNumbers = nullptr;  // a script's scene numbers, read with the layout
    std::size_t mNumberRun = 0;            // the paragraph data's run the walk for numbers stands at
    std::vector<KVGenericRange<int>> mParagraphs;
    std::vector<KVParagraphDescReader::Spacing> mSpacings;
    std::size_t mNextParagraph = 0;
    bool mParagraphsByStretch = false;
    RangeCutter mShown{*this};
    std::string mOut;
    std::string mLineText;  // the text of the line being written, its room kept between lines
};
