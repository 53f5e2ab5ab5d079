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
#include "xml/Cursor/KVXMLNodeHandle.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVElement;
class KVSPTextParts;

// Reads the children of "Content" in order, as the screenplay codec reads them one by one, but
// collects the plain paragraphs (only "Text" runs of ordinary characters, and for a scene heading
// its "SceneProperties") and puts them into the text in one insertion of their units, style runs
// and paragraph runs; a heading's scene number, bookmark, label and scene properties are attached
// to it once it is in. The formats come from the text: the first paragraph of each kind after a
// paragraph of each kind is read the slow way, once per pair, and its units' formats are kept for
// the rest; so each distinct style sheet is applied once per pair, not once per paragraph.
// Anything else (a note, a dual dialogue, paragraph user data, runs with a break format of their
// own) puts in what was collected and is read the slow way, as the last paragraph of the text,
// where its readers expect it.
class KVXMLScriptContentReader : public KVXMLNodeReader {
public:
    KVXMLScriptContentReader(KVXMLText* owner, KVXML& document, KVSPTextParts& text);

    void Read() override;

protected:
    void ReadContent() override {}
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
    // What a paragraph's run holds beside its text: the texts of "Number", "Bookmark" and
    // "Label", and a heading's "SceneProperties" (null when it has none).
    struct RunData {
        std::string number;
        std::string bookmark;
        std::string label;
        KVXMLNodeHandle properties;
        bool IsEmpty() const {
            return number.empty() && bookmark.empty() && label.empty() && properties.IsNull();
        }
    };
    // A plain paragraph as the file gives it: its kind, its runs' units and its run's data.
    struct Plain {
        Kind kind;
        std::vector<std::u16string> units;
        RunData data;
    };
    // Run data waiting for its paragraph, which starts at the UTF-16 offset once collected
    // paragraphs are in.
    struct Attachment {
        int paragraph = 0;
        RunData data;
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
    // Whether the child under the cursor is a run the bulk read takes; its units and format then
    // go to `plain`.
    bool ReadPlainRun(Plain& plain) const;
    // Puts in what was collected, then the run data of the paragraphs it held.
    void Flush();
    void Attach(const Attachment& attachment);
    // The number of the kind among those met; a kind not met before is kept (copied).
    int FindOrAddKind(const Kind& kind);
    void ReadOneByOne();
    void Collect(const Plain& plain, const Formats& formats);
    // The formats of the text's last paragraph, just read the slow way as `plain`.
    Formats KeepFormats(const Plain& plain);

    KVSPTextParts& mText;
    KVParagraphAppender mAppender;
    std::vector<Kind> mKinds;
    std::map<std::pair<int, int>, Formats> mFormats;
    // The units collected since the last flush, and the run data waiting for them.
    int mCollected = 0;
    std::vector<Attachment> mAttachments;
    // The kind of the paragraph read last; -1 when it was not plain.
    int mPreviousKind = -1;
};
