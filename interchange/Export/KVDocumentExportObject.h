#pragma once
// KVDocumentExportObject: the base of the exporters that read a document's text.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Common/Document/KVExportObject.h"
#include "Common/Text/KVGenericRange.h"
#include "FolioText/Text/KVShownUnits.h"
#include "script/Elements/KVElementParagraphs.h"

class KVDualDialogueObject;
class KVMultiPageText;
class KVSPText;

// Holds the text (not owned; null for a document without one). While the exporter lives, a
// screenplay text's dual-dialogue blocks stand in it as ordinary paragraphs, the first column's
// before the second's (not for the scheduling export's file kind, which reads the blocks as they
// are); they are put back when it is deleted, and a failure then is logged, never thrown.
class KVDocumentExportObject : public KVExportObject {
public:
    static constexpr int kSchedulingFileKind = 24;

    KVDocumentExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream, const std::string& name,
                           int fileKind);
    ~KVDocumentExportObject() override;

protected:
    KVMultiPageText* GetText() const { return mText; }
    // The text as a screenplay text; null for another text.
    KVSPText* GetScriptText() const { return mScriptText; }
    int GetTextLength() const;
    // The text of the range (UTF-16 offsets) as UTF-8 as shown (case styles applied), quotes
    // straightened.
    std::string TextOf(KVGenericRange<int> range) const;
    enum class Quotes { kAsShown, kStraight };
    std::string TextOf(KVGenericRange<int> range, Quotes quotes) const;

    // The whole text as TextOf gives it, read in one piece.
    std::string WholeTextOf(Quotes quotes) const;
    // The curly quotes of UTF-16 text made straight where they stand.
    static void StraightenUnits(std::u16string& units);

    // The texts of paragraphs asked for in text order, each as TextOf gives it, cut from the whole
    // text read once at the first: case styles and straightened quotes neither make nor take
    // paragraph breaks. Should a cut not end where its paragraph does, each paragraph is read on
    // its own from then on.
    class ParagraphCutter {
    public:
        ParagraphCutter(const KVDocumentExportObject& owner, Quotes quotes)
            : mOwner(owner), mQuotes(quotes) {}
        // The paragraph [start, end) with its break (end is the text's length for the last);
        // valid until the next cut.
        std::string_view Cut(int start, int end);

    private:
        const KVDocumentExportObject& mOwner;
        Quotes mQuotes;
        bool mCutting = true;
        std::optional<std::string> mShown;
        std::string mOwn;  // a paragraph read on its own
        std::size_t mAt = 0;
        int mStart = 0;  // the offset of the paragraph the cut stands at
    };

    // The texts of ranges asked for, each as TextOf gives it with quotes straightened, cut from
    // the text's units as shown, copied a window at a time (ranges asked for go forward): case
    // styles and straightened quotes map unit for unit. A range holding the marks of an embedded
    // object, which TextOf leaves out, is read on its own.
    class RangeCutter {
    public:
        explicit RangeCutter(const KVDocumentExportObject& owner) : mOwner(owner) {}
        std::string Cut(KVGenericRange<int> range);
        // The same appended to the bytes.
        void CutInto(KVGenericRange<int> range, std::string& out);
        // The same less the range's last unit when, as shown, it ends a laid-out line (a carriage
        // return, a line feed, a line separator or a blank): the units are looked at once for
        // both. The end of what was cut.
        int CutLineInto(KVGenericRange<int> range, std::string& out);
        // The unit at the offset as shown (quotes straightened, a surrogate half without its
        // other half as U+FFFD, as the text's UTF-8 reads back); none outside the text.
        std::optional<char16_t> UnitAt(int offset);

    private:
        KVShownUnits* Shown();
        // The range's units as shown; empty when they cannot all be read there.
        std::u16string_view ShownUnits(KVGenericRange<int> range);
        // The range as Cut cuts it, from its units as shown (empty: read from the text).
        void AppendUnits(KVGenericRange<int> range, std::u16string_view units, std::string& out);

        const KVDocumentExportObject& mOwner;
        std::optional<KVShownUnits> mShown;
        std::u16string mTail;  // the units of a range from its first past ASCII
    };

    // The paragraphs of a screenplay text with their ranges and elements, read in one walk at the
    // first question (after the dual dialogues were laid flat), for positions asked for in text
    // order: each as GetParagraphRange and GetElementAt answer for it.
    class ElementWalk {
    public:
        explicit ElementWalk(const KVDocumentExportObject& owner) : mOwner(owner) {}
        // The paragraph holding the position; null for a text that is no screenplay text or a
        // position the walk passed, which the text's own queries answer.
        const KVElementParagraphs::Paragraph* At(int position);

    private:
        const KVDocumentExportObject& mOwner;
        std::shared_ptr<const KVElementParagraphs> mParagraphs;
        std::size_t mNext = 0;
    };

private:
    KVMultiPageText* mText;
    KVSPText* mScriptText;
    bool mFlattened = false;
};
