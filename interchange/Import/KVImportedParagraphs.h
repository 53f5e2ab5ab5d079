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
// The paragraphs' texts are kept one after another in one buffer of UTF-16 units, the form the
// text takes them in: a paragraph read costs no allocation of its own.
class KVImportedParagraphs {
public:
    // A paragraph as read back (GetParagraphs).
    struct Paragraph {
        std::string text;  // UTF-8, without the paragraph break
        KVElementTypeID type = 0;
        std::optional<std::string> sceneNumber;
    };

    // Starts a new paragraph of the text (UTF-8).
    void Add(std::string_view text, KVElementTypeID type);
    // The same with the text's UTF-16 units, which the caller has at hand.
    void AddUnits(std::u16string_view units, KVElementTypeID type);
    // Joins the text to the last paragraph with one space (a new paragraph when there is none).
    void Join(std::string_view text, KVElementTypeID type);
    void JoinUnits(std::u16string_view units, KVElementTypeID type);
    // Adds the text to the end of the last paragraph, as it stands (a new paragraph when there is
    // none): a paragraph read in pieces.
    void Extend(std::string_view text);
    // The last paragraph's element becomes the type.
    void SetLastType(KVElementTypeID type);
    void SetLastSceneNumber(const std::string& number);
    bool IsEmpty() const { return mParagraphs.empty(); }
    std::size_t GetCount() const { return mParagraphs.size(); }
    // The paragraphs read, their texts in UTF-8 (made for the asking).
    std::vector<Paragraph> GetParagraphs() const;

    // Replaces the text's content by the paragraphs (nothing collected leaves one empty
    // paragraph); the text's undo records are dropped: an import is no edit.
    void FillScript(KVSPText& text) const;
    // The same, one paragraph after another, each put in and given its element on its own (the
    // result FillScript must equal).
    void FillScriptOneByOne(KVSPText& text) const;

private:
    // A paragraph's place in the units and its element.
    struct Kept {
        std::size_t start = 0;
        std::size_t count = 0;
        KVElementTypeID type = 0;
    };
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
                                const std::vector<KVElementTypeID>& types) const;
    // Each paragraph's element type as the text has it (TypeIn).
    std::vector<KVElementTypeID> TypesIn(const KVSPText& text) const;
    // A paragraph's text in UTF-16 units.
    std::u16string_view UnitsOf(std::size_t index) const {
        const Kept& kept = mParagraphs[index];
        return std::u16string_view(mUnits).substr(kept.start, kept.count);
    }
    // The text's units at the end of the buffer.
    void AppendUnitsOf(std::string_view text);
    void ApplySceneNumbers(KVSPText& text) const;

    std::vector<Kept> mParagraphs;
    std::u16string mUnits;
    // The scene numbers read, by paragraph, in the order of the paragraphs.
    std::vector<std::pair<std::size_t, std::string>> mSceneNumbers;
};
