#pragma once
// KVXMLScriptContentReader: the reader of a screenplay's "Content", putting its paragraphs in in
// bulk.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"
#include "FolioText/Text/KVParagraphAppender.h"
#include "xml/Cursor/KVXMLNodeHandle.h"
#include "xml/Text/KVXMLNodeReader.h"

class KVElement;
class KVSPParagraphRun;
class KVSPTextParts;

// Reads the children of "Content" in order, as the screenplay codec reads them one by one, but
// collects the plain paragraphs (only "Text" runs of ordinary characters, the last of them
// perhaps an empty one giving the break its format, and for a scene heading its
// "SceneProperties") and puts them into the text in one insertion of their units, style runs and
// paragraph runs; a heading's scene number, bookmark, label and scene properties are attached to
// it once it is in. The formats come from the text: the first paragraph of each kind after a
// paragraph of each kind is read the slow way, once per pair, and its units' formats are kept for
// the rest; so each distinct style sheet is applied once per pair, not once per paragraph. A
// run's tag number is an attribute of the run, not of its kind: the kind tells only tagged runs
// from untagged ones, and the kept formats take each run's own number (the break and the
// insertion style the number of the run they took their format from).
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
        // Each tagged run's tag number reads 1 here.
        std::vector<KVFontDesc> runs;
        // The empty last run's format, which the break ending the paragraph takes.
        std::optional<KVFontDesc> breakRun;
        bool operator==(const Kind&) const = default;
        std::size_t Hash() const;
    };
    // What a paragraph's run holds beside its text: the texts of "Number", "Bookmark" and
    // "Label", a heading's "SceneProperties" (null when it has none) and the "ScriptNote"s
    // anchored in the paragraph.
    struct RunData {
        std::string number;
        std::string bookmark;
        std::string label;
        KVXMLNodeHandle properties;
        std::vector<KVXMLNodeHandle> notes;
        bool IsEmpty() const {
            return number.empty() && bookmark.empty() && label.empty() && properties.IsNull() &&
                   notes.empty();
        }
    };
    // A plain paragraph as the file gives it: its kind, its runs' units and its run's data.
    struct Plain {
        Kind kind;
        std::u16string units;           // the runs' units, one run after another
        std::vector<std::size_t> ends;  // where each run's units end in them
        std::vector<int> tags;          // each run's tag number, 0 when untagged
        RunData data;
        std::size_t bytes = 0;  // the UTF-8 bytes of the runs
        // As a new one, its lists keeping their room for the next paragraph.
        void Clear();
        std::size_t RunCount() const { return ends.size(); }
        std::u16string_view Run(std::size_t i) const {
            const std::size_t start = i == 0 ? 0 : ends[i - 1];
            return std::u16string_view(units).substr(start, ends[i] - start);
        }
    };
    // Run data waiting for its paragraph, which starts at the UTF-16 offset once collected
    // paragraphs are in; its units end at `end` (the break after them belongs to it too).
    struct Attachment {
        int paragraph = 0;
        int end = 0;
        RunData data;
    };
    // The kept formats of a paragraph of one kind after one of another: the break ending the
    // paragraph before, the paragraph's own format and its runs'. Not usable when the paragraph
    // read the slow way did not hold one format a run.
    // Where a kept format's tag number comes from: the format's own (untagged), the last run of
    // the paragraph before, or (0 and up) the run of that number.
    static constexpr int kOwnTag = -2;
    static constexpr int kPreviousRunsTag = -1;
    struct Formats {
        bool usable = false;
        int breakFormat = -1;
        int paragraph = -1;
        std::vector<int> runs;
        // The insertion style the paragraph's reading left.
        int insertionStyle = -1;
        int breakTag = kOwnTag;
        std::vector<int> runTags;
        int insertionTag = kOwnTag;
    };

    void ReadChild();
    // Reads the plain paragraph under the cursor, of the kind given after one of `previous`.
    void ReadPlainParagraph(Plain& plain, int previous, int kind);
    // The paragraph under the cursor when it is plain; false (and `plain` unspecified) otherwise.
    bool ReadPlain(Plain& plain);
    // The element a paragraph's type names (the action element when it names none), found once
    // a name.
    const KVElement& ElementNamed(std::string_view name);
    // Whether the child under the cursor (an element of the name given) is a run the bulk read
    // takes; its units and format then go to `plain`.
    bool ReadPlainRun(Plain& plain, std::string_view name) const;
    // Puts in what was collected, then the run data of the paragraphs it held.
    void Flush();
    void Attach(const Attachment& attachment);
    // The range of the attachment's paragraph, once the collected paragraphs are in.
    KVGenericRange<int> ParagraphOf(const Attachment& attachment);
    // The run of the attachment's paragraph, given one when it has none yet.
    KVSPParagraphRun* RunOfParagraph(const Attachment& attachment);
    // The number of the kind among those met; a kind not met before is kept (copied).
    int FindOrAddKind(const Kind& kind);
    int FindOrAddKindByHash(const Kind& kind);
    void ReadOneByOne();
    // Collects the paragraph's units into the appender.
    void Collect(Plain& plain, const Formats& formats);
    // The formats of the text's last paragraph, just read the slow way as `plain`; nullopt when
    // which tag number a format took cannot be told.
    std::optional<Formats> KeepFormats(const Plain& plain);
    // Where the tag number a kept format carries came from; nullopt when it cannot be told.
    std::optional<int> TagSource(int tag, const Plain& plain) const;
    int TagOf(int source, const Plain& plain) const;

    KVSPTextParts& mText;
    KVParagraphAppender mAppender;
    std::vector<Kind> mKinds;
    std::unordered_multimap<std::size_t, int> mKindsByHash;
    // The two kinds found last for each element, the latest first: most paragraphs of an element
    // are of one kind or two (a tagged script's cues, tagged and not), found by a comparison or
    // two before any hashing.
    struct RecentKinds {
        const KVElement* element = nullptr;
        int latest = -1;
        int before = -1;
    };
    std::vector<RecentKinds> mRecentKindsOf;
    std::vector<std::pair<std::string, const KVElement*>> mElementsByName;
    std::map<std::pair<int, int>, Formats> mFormats;
    // The units collected since the last flush, and the run data waiting for them.
    int mCollected = 0;
    // The text's length before them, read once a flush; -1 when it is to be read again.
    int mLengthBeforeCollected = -1;
    std::vector<Attachment> mAttachments;
    // The nodes of the paragraphs collected since the last flush, counted as read at the flush.
    int mUncountedNodes = 0;
    // The kind of the paragraph read last; -1 when it was not plain.
    int mPreviousKind = -1;
    // The tag number of the last run of the plain paragraph read last.
    int mPreviousTag = 0;
    // The paragraph being read, made once for them all.
    Plain mPlain;
    // A run's format before its attributes are read (the application's default face), made once:
    // a new description asks the application for the face's name.
    const KVFontDesc mUnreadRunFormat;
    // The format of the empty last run of the paragraph collected last, which the paragraph read
    // next takes for its break.
    std::optional<KVFontDesc> mBreakRunAfter;
};
