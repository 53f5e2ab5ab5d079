#pragma once
// KVXMLScriptContentReader: the reader of a screenplay's "Content", putting its paragraphs in in
// bulk.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVParagraphDesc.h"
#include "FolioText/Text/KVParagraphAppender.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVElement;
class KVSPTextParts;

// Reads the children of "Content" in order, as the screenplay codec reads them one by one, but
// collects the plain paragraphs (an element other than a scene heading, no scene number,
// bookmark or label, and only "Text" runs of ordinary characters) and puts them into the text in
// one insertion of their units, style runs and paragraph runs. The formats come from the text:
// the first paragraph of each kind after a paragraph of each kind is read the slow way, once per
// pair, and its units' formats are kept for the rest; so each distinct style sheet is applied
// once per pair, not once per paragraph. Anything else (a heading, a note, a dual dialogue,
// runs with a break format of their own) puts in what was collected and is read the slow way,
// as the last paragraph of the text, where its readers expect it.
class KVXMLScriptContentReader : public KVXMLNodeReader {
public:
    KVXMLScriptContentReader(KVXMLText* owner, KVXML& document, KVSPTextParts& text);

    void Read() override;

protected:
    void ReadContent() override {}
    void ReadAttributes() override {}
    void ApplyContent() override {}
    void StepProgress() override {}

private:
    // What tells two plain paragraphs' formats apart: their element, their paragraph format and
    // their runs' own formats, in order.
    struct Kind {
        const KVElement* element = nullptr;
        KVParagraphDesc format;
        std::vector<KVFontDesc> runs;
        bool operator==(const Kind&) const = default;
    };
    // A plain paragraph as the file gives it: its kind, and its runs' units.
    struct Plain {
        Kind kind;
        std::vector<std::u16string> units;
    };
    // The kept formats of a paragraph of one kind after one of another: the break ending the
    // paragraph before, the paragraph's own format and its runs'. Not usable when the paragraph
    // read the slow way did not hold one format a run.
    struct Formats {
        bool usable = false;
        int breakFormat = -1;
        int paragraph = -1;
        std::vector<int> runs;
        // The insertion style the paragraph's reading left.
        int insertionStyle = -1;
    };

    void ReadChild();
    // The paragraph under the cursor when it is plain; false (and `plain` unspecified) otherwise.
    bool ReadPlain(Plain& plain) const;
    int FindOrAddKind(Kind kind);
    void ReadOneByOne();
    void Collect(const Plain& plain, const Formats& formats);
    // The formats of the text's last paragraph, just read the slow way as `plain`.
    Formats KeepFormats(const Plain& plain);

    KVSPTextParts& mText;
    KVParagraphAppender mAppender;
    std::vector<Kind> mKinds;
    std::map<std::pair<int, int>, Formats> mFormats;
    // The kind of the paragraph read last; -1 when it was not plain.
    int mPreviousKind = -1;
};
