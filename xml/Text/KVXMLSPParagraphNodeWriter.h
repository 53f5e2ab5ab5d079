#pragma once
// KVXMLSPParagraphNodeWriter: the writer of a screenplay "Paragraph".

#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "xml/Text/KVXMLParagraphNodeWriter.h"

class KVElement;
class KVSPParagraphRun;
class KVSPTextParts;
class KVXMLArcBeatWrites;
class KVXMLKeptNotes;
class KVXMLParagraphFormats;
class KVXMLRunFormats;
class KVXMLScenePagination;
namespace TextEngine {
class TextUnitsCursor;
}

// Writes the paragraph relative to its element: the format attributes only when the paragraph's
// format differs from the element's (space before compared in lines), the run's "Number",
// "Bookmark" and "Label" when not empty, and "Type" with the element's own name; the runs in the
// element's font carry no attributes; a Scene Heading paragraph holds its scene's
// "SceneProperties" as its first child, the notes anchored in the paragraph come before the runs
// as "ScriptNote", and the alternates follow the runs as "Alts".
class KVXMLSPParagraphNodeWriter : public KVXMLParagraphNodeWriter {
public:
    // The scenes' pages and lengths come from the pagination, and their arc beats are written
    // through the arc-beat writes of the whole save, and its format and element are those the
    // save's one reading of the paragraphs found, and its runs' formats those read once per style
    // record for the save, and its runs' units come through the save's cursor over the text, and
    // its notes through the notes the save keeps, when they are given (not owned).
    KVXMLSPParagraphNodeWriter(KVSPTextParts& text, KVGenericRange<int> paragraph, KVXML& document,
                               KVXMLScenePagination* pagination = nullptr, KVXMLArcBeatWrites* arcs = nullptr,
                               const KVXMLParagraphFormats* formats = nullptr,
                               KVXMLRunFormats* runFormats = nullptr,
                               TextEngine::TextUnitsCursor* units = nullptr, KVXMLKeptNotes* notes = nullptr);

    // Once written: whether the bytes came from the paragraph's own characters, formats and
    // element alone: no scene properties, notes, alternates, user data, embedded objects or run
    // texts ("Number", "Bookmark", "Label"), so that while those stand the bytes do.
    bool WroteOwnTextOnly() const { return mOwnTextOnly; }
    // Once written: the same, but for the notes of its run, which the bytes may hold as well.
    bool WroteOwnTextAndNotesOnly() const { return mOwnTextAndNotesOnly; }
    // Once written: whether an embedded object (a dual dialogue, an omitted scene) was written.
    bool WroteEmbeddedObject() const { return mWroteEmbedded; }
    // Once written, for a scene heading: the page label and length its scene properties hold.
    const std::string& GetWrittenScenePage() const { return mScenePage; }
    const std::string& GetWrittenSceneLength() const { return mSceneLength; }
    // Whether the run has none of the parts the bytes of a paragraph written from its own text
    // only could not hold (as WroteOwnTextOnly needs them); a paragraph without a run has none.
    static bool HasNoRunParts(const KVSPParagraphRun& run);
    // Whether the run's only parts are notes: some, and nothing else HasNoRunParts looks at.
    static bool HasOnlyNoteParts(const KVSPParagraphRun& run);
    // Whether the paragraph {start, end} (end before its break), whose run has no parts, is to be
    // written from its own text only, as WroteOwnTextOnly will tell once it is: an element other
    // than a scene heading, no embedded object. The formats and runs are those the writer is given.
    static bool WillWriteOwnTextOnly(KVSPTextParts& text, KVGenericRange<int> paragraph,
                                     const KVXMLParagraphFormats* formats, KVXMLRunFormats* runFormats);
    // Whether the paragraph {start, end} is written as a scene heading, with its scene's
    // properties; the formats are those the writer is given.
    static bool WritesSceneHeading(KVSPTextParts& text, KVGenericRange<int> paragraph,
                                   const KVXMLParagraphFormats* formats);

protected:
    std::unique_ptr<KVXMLNodeWriter> CreateTextRunWriter(KVGenericRange<int> run,
                                                         const KVFontDesc& format) override;
    // Dual dialogues and omitted scenes write their own elements; other objects write nothing.
    std::unique_ptr<KVXMLNodeWriter> CreateEmbeddedObjectWriter(KVGenericRange<int> run) override;
    KVParagraphDesc GetParagraphDesc() const override;
    void WriteAttributes() override;
    void WriteContent() override;
    KVFolioText& GetText() const override;
    const KVUserDataCollection* GetParagraphUserData() const override;
    KVXMLRunFormats* GetRunFormats() const override { return mRunFormats; }

private:
    // The run at the paragraph start; null when none. Looked up once for the writer.
    const KVSPParagraphRun* GetParagraphRun() const { return mRun; }
    // Whether the paragraph's format, as read from the text, differs from its element's.
    bool DiffersFromElement(const KVParagraphDesc& format) const;
    void WriteRunTexts();
    void WriteScriptNotes();
    void WriteAlternates();
    void WriteSceneProperties();

    KVSPTextParts& mText;
    const KVSPParagraphRun* mRun;
    const KVXMLParagraphFormats* mFormats;
    // The paragraph's element (the script's default one when it has none) and its font, looked up
    // once for the paragraph and its runs.
    const KVElement& mElement;
    const KVFontDesc mElementFont;
    KVXMLScenePagination* mPagination;
    KVXMLArcBeatWrites* mArcs;
    KVXMLRunFormats* mRunFormats;
    TextEngine::TextUnitsCursor* mUnits;
    KVXMLKeptNotes* mKeptNotes;
    bool mOwnTextOnly = true;
    bool mOwnTextAndNotesOnly = true;
    bool mWroteEmbedded = false;
    std::string mScenePage;
    std::string mSceneLength;
};
