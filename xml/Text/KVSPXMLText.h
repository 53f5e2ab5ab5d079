#pragma once
// KVSPXMLText: the codec of a screenplay text in the document format.

#include <memory>
#include <vector>

#include "xml/Text/KVXMLText.h"

class KVLaidOutParagraphs;
class KVSPTextParts;
class KVXMLArcBeatReads;
class KVXMLArcBeatWrites;
class KVXMLKeptContent;
class KVXMLKeptNotes;
class KVXMLParagraphFormats;
class KVXMLPlainNoteForm;
class KVXMLRunFormats;
class KVXMLScenePagination;
namespace TextEngine {
struct ParagraphExtent;
class TextUnitsCursor;
}  // namespace TextEngine

// Knows the elements only a screenplay holds (script notes, omitted scenes, dual dialogues,
// alternates, scene properties); tab stops inside a screenplay are ignored.
class KVSPXMLText : public KVXMLText {
public:
    KVSPXMLText(KVXML& document, KVSPTextParts* text);
    ~KVSPXMLText() override;

    std::unique_ptr<KVXMLNodeReader> CreateNodeReader() override;
    std::unique_ptr<KVXMLNodeWriter> CreateParagraphWriter(KVGenericRange<int> paragraph) override;
    // Through the kept content while one is set (outside header fields), as KVXMLText writes them
    // otherwise.
    void WriteParagraphs() override;

    // The paragraphs a save kept of the text, which the paragraphs this codec writes (not those
    // of header fields) are written through while it is set; not owned, null for none.
    void SetKeptContent(KVXMLKeptContent* kept) { mKeptContent = kept; }
    // The notes a save kept, which the notes of the paragraphs this codec writes are written
    // through while it is set; not owned, null for none.
    void SetKeptNotes(KVXMLKeptNotes* kept) { mKeptNotes = kept; }
    KVXMLKeptNotes* GetKeptNotes() const { return mKeptNotes; }
    // Writes the paragraph through `into`, as WriteParagraphs writes each.
    void WriteParagraph(KVXML& into, KVGenericRange<int> paragraph,
                        const std::function<void(const KVXMLNodeWriter&)>& written) {
        WriteParagraphInto(into, paragraph, written);
    }
    // The engine's paragraph ranges of the text, read once for the formats, the pagination and
    // the kept content; the text must not be null.
    const std::vector<TextEngine::ParagraphExtent>& GetParagraphExtents() { return ParagraphRanges(); }
    // Whether the paragraph ranges have been read; before, SetParagraphExtents may give them as
    // the engine would read them for the text as it is (what the last save kept of them).
    bool HasParagraphExtents() const { return mParagraphRanges != nullptr; }
    void SetParagraphExtents(std::vector<TextEngine::ParagraphExtent> extents);
    // What each of those paragraphs is, its range and style alone (KVLaidOutParagraphs::
    // RangesAndStyles), read once for every walk of the write over the scenes' cues (made on first
    // use); the text must not be null.
    const KVLaidOutParagraphs& GetRangesAndStyles();
    // Has GetParagraphFormats read the formats of these paragraphs of the text alone, in text
    // order (KVXMLParagraphFormats), for a write of those; before any is asked for.
    void ReadParagraphFormatsOf(const std::vector<TextEngine::ParagraphExtent>& paragraphs,
                                bool lastEndsWithBreak);
    // Drops the formats read so far: they are read again, for every paragraph, when next asked.
    void ForgetParagraphFormats();

    KVSPTextParts* GetScriptText() const { return mScriptText; }
    // The scenes' pages and lengths for the paragraphs this codec writes, read from one layout
    // of the text (made on first use); null without a text.
    KVXMLScenePagination* GetScenePagination();
    // The pagination once the paragraphs written have asked for it; null before.
    KVXMLScenePagination* FindScenePagination() const { return mScenePagination.get(); }
    // Every paragraph's format and style sheet for the paragraphs this codec writes, read in one
    // walk of the text (on first use); null without a text.
    const KVXMLParagraphFormats* GetParagraphFormats();
    // The runs' formats for the paragraphs this codec writes, each style record's read once (made
    // on first use); null without a text.
    KVXMLRunFormats* GetRunFormats();
    // The cursor the paragraphs this codec writes take their runs' units through, in text order
    // (made on first use); null without a text.
    TextEngine::TextUnitsCursor* GetTextUnits();
    // The arc beats this codec has read, and written, for the scene properties of its paragraphs.
    KVXMLArcBeatReads* GetArcBeatReads();
    KVXMLArcBeatWrites* GetArcBeatWrites();
    // The form of plain notes for the notes this codec reads (the one the process learnt).
    const KVXMLPlainNoteForm* GetPlainNoteForm();

protected:
    // Read from the paragraphs' one walk where a paragraph starts at the position.
    KVGenericRange<int> GetParagraphAt(int position) override;

private:
    // The engine's paragraph ranges of the text, read once for the formats and the pagination.
    const std::vector<TextEngine::ParagraphExtent>& ParagraphRanges();

    KVSPTextParts* mScriptText;
    KVXMLKeptContent* mKeptContent = nullptr;
    KVXMLKeptNotes* mKeptNotes = nullptr;
    std::unique_ptr<std::vector<TextEngine::ParagraphExtent>> mParagraphRanges;
    std::unique_ptr<KVLaidOutParagraphs> mRangesAndStyles;
    std::unique_ptr<KVXMLScenePagination> mScenePagination;
    std::unique_ptr<KVXMLParagraphFormats> mParagraphFormats;
    std::unique_ptr<KVXMLRunFormats> mRunFormats;
    std::unique_ptr<TextEngine::TextUnitsCursor> mTextUnits;
    std::unique_ptr<KVXMLArcBeatReads> mArcBeatReads;
    std::unique_ptr<KVXMLArcBeatWrites> mArcBeatWrites;
};
