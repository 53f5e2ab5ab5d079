#pragma once
// KVImportedParagraphs: the paragraphs an importer has read, put into a screenplay text at once.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/Elements/KVElementTypeID.h"

class KVParagraphAppender;
class KVSPText;

// Importers read a file line by line, in steps; what they read is collected here and goes into
// the script when the file has been read: the first paragraph of each element after each other
// element the slow way, the others with the formats it took in one engine insertion, as the
// native open fills its text. Each paragraph gets the script's first element of its
// type, General's when the script has none of that type, and its scene number when one was read.
class KVImportedParagraphs {
public:
    struct Paragraph {
        std::string text;  // UTF-8, without the paragraph break
        KVElementTypeID type = 0;
        std::optional<std::string> sceneNumber;
    };

    // Starts a new paragraph.
    void Add(std::string_view text, KVElementTypeID type);
    // The same with the text's UTF-16 units, which the caller has at hand.
    void Add(std::string_view text, std::u16string_view units, KVElementTypeID type);
    // Joins the text to the last paragraph with one space (a new paragraph when there is none).
    void Join(std::string_view text, KVElementTypeID type);
    void Join(std::string_view text, std::u16string_view units, KVElementTypeID type);
    // The last paragraph's element becomes the type.
    void SetLastType(KVElementTypeID type);
    void SetLastSceneNumber(const std::string& number);
    bool IsEmpty() const { return mParagraphs.empty(); }
    const std::vector<Paragraph>& GetParagraphs() const { return mParagraphs; }

    // Replaces the text's content by the paragraphs (nothing collected leaves one empty
    // paragraph); the text's undo records are dropped: an import is no edit.
    void FillScript(KVSPText& text) const;
    // The same, one paragraph after another, each put in and given its element on its own (the
    // result FillScript must equal).
    void FillScriptOneByOne(KVSPText& text) const;

private:
    // The formats a paragraph of one element after one of another takes (the appender's kept
    // formats), learnt from such a paragraph put in the slow way.
    struct KeptFormats {
        int paragraphBreak = -1;
        int paragraph = -1;
        int characters = -1;
        int insertion = -1;
    };
    using KeptFormatsMap = std::map<std::pair<KVElementTypeID, KVElementTypeID>, KeptFormats>;
    enum class Break { kNone, kBefore };

    static KVElementTypeID TypeIn(const KVSPText& text, KVElementTypeID type);
    void AppendSlowly(KVSPText& text, std::size_t index) const;
    void AppendSlowly(KVSPText& text, std::size_t index, Break breakBefore) const;
    // Learns the formats of every pair of elements in the text, which it leaves empty.
    KeptFormatsMap LearnFormats(KVSPText& text, KVParagraphAppender& appender,
                                const std::vector<std::u16string>& units,
                                const std::vector<KVElementTypeID>& types) const;
    // Each paragraph's element type as the text has it (TypeIn).
    std::vector<KVElementTypeID> TypesIn(const KVSPText& text) const;
    // Each paragraph's text in UTF-16 units.
    const std::vector<std::u16string>& UnitsOfParagraphs() const { return mUnits; }
    void ApplySceneNumbers(KVSPText& text, const std::vector<std::u16string>& units) const;

    std::vector<Paragraph> mParagraphs;
    // Each paragraph's units, kept as the paragraphs are read.
    std::vector<std::u16string> mUnits;
};
