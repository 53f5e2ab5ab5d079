#pragma once
// KVSceneList: the scene list a script keeps of its text.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Common/Text/KVStyleSheetID.h"
#include "script/Elements/KVElementTypeID.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPTextStamp.h"

class KVLaidOutParagraphs;
class KVScript;

// One KVScene per Scene Heading paragraph of the script's text, in text order, as gathered at the
// last rebuild. Between rebuilds the entries may name shifted text; their ranges are resolved from
// the heading offsets whenever asked. After a deletion that removed a heading, the removed scene's
// cast goes to the scene the deletion started in.
//
// A rebuild with nothing changed since the last one keeps the entries (a write asks for two). A
// rebuild that follows the changes made since the last rebuild, when they all lie inside one
// scene - text edits, and elements other than Scene Heading given to paragraphs that were not
// headings - regathers that scene alone and moves the later entries by the net length change.
// Whenever a change may have added or removed a heading, reached another scene, or came without
// the list hearing of it (an undo, a read, an element list change), the whole text is gathered
// again. All give the same entries.
class KVSceneList : public KVScriptScenes {
public:
    // The script (not owned) outlives the list.
    explicit KVSceneList(KVScript& script) : mScript(script) {}

    void Rebuild(KVScript& script) override;
    // Regather, order and store the cast lists of every scene, of the scenes the range touches,
    // or of the scene holding the offset.
    void RebuildAllCastLists() override;
    void RebuildCastListsInRange(KVGenericRange<int> range) override;
    void RebuildCastListsAtCaret(int offset) override;
    void RebuildStaleCastLists() override;
    void OnTextDeleted(int position, int delta, int extra) override;
    void OnTextEdited(int position, int delta) override;
    void OnRestyleBegin(KVGenericRange<int> range, const KVStyleSheetID& style) override;
    void OnRestyleEnd() override;
    void OnWholeChange() override { mPass.followable = false; }
    bool IsCurrent() const override { return IsStampCurrent(); }
    std::vector<std::string> GetSummaryLengths() override;
    std::vector<std::string> GetSummaryPageLabels() override;
    Summary GetSummary() override;
    const Summary& ReadSummary() override;
    std::uint64_t GetSummarySerial() const override { return mSummarySerial; }
    bool GetSummaryEntriesChangedSince(std::uint64_t serial, std::vector<int>& entries) const override;
    std::uint64_t GetChangeSerial() const override { return mChangeSerial; }
    bool GetScenesChangedSince(std::uint64_t serial, std::vector<int>& scenes) const override;
    const std::vector<KVScene>& GetScenes() const override { return mScenes; }
    std::optional<int> FindHeadingAt(int offset) const override;
    // The untrimmed range of the entry at the index, answered from the heading offsets while the
    // text and the element set are as at the last rebuild (the entries then tile the text from
    // heading to heading); nothing when they may have changed or the index is out of range.
    std::optional<KVGenericRange<int>> GetListedRange(int index) const;
    // The indices of the entries whose cast lists RebuildCastListsInRange rebuilds for the range,
    // read from the entries while they are current; nothing when the text must be asked.
    std::optional<std::vector<int>> FindListedScenesMeeting(KVGenericRange<int> range) const;

    // How the rebuilds so far were made: by gathering the whole text, by following the changes
    // made inside one scene, or by keeping the entries of a text that has not changed.
    struct RebuildCounts {
        int whole = 0;
        int followed = 0;
        int unchanged = 0;
    };
    const RebuildCounts& GetRebuildCounts() const { return mRebuildCounts; }
    // Summaries whose lengths and pages were read from the whole layout (not kept from the last
    // one), and the entries read again alone since.
    int GetLayoutReadCount() const { return mLayoutReads; }
    int GetEntryReadCount() const { return mEntryReads; }

private:
    // What decides which paragraphs are headings, as far as the list can tell without reading
    // them: the text's engine change count, its edit generation and its length.
    using Counts = KVSPTextStamp;
    // The changes heard of since the last rebuild. The window is the touched scene's extent in
    // the text as it now is: its heading's offset (-1 before the first heading) and the next
    // heading's (none for the last scene).
    struct Pass {
        bool followable = false;
        Counts last;    // the text's counts after the last change accounted for
        int depth = 0;  // restyles open
        std::optional<int> scene;
        int windowStart = -1;
        std::optional<int> windowEnd;
        int delta = 0;
        // The characters the changes touched, from..to (the last included), in the text as it now
        // is: the paragraphs holding them are the only ones that may have become headings.
        int touchedFrom = -1;
        int touchedTo = -1;
    };

    void RebuildWhole(KVScript& script);
    bool IsUnchangedSincePass() const;
    // Brings the list up to date after the changes of the pass; false (the list untouched) when
    // they cannot be followed and the whole text must be gathered.
    bool FollowPass();
    // Every change heard of since the last rebuild lies in one scene, which it left a scene of its
    // own: the later entries need only move with the text.
    bool IsPassFollowable() const;
    Counts CountsNow() const;
    void StartPass();
    // The characters from..to (the last included) changed, the text's length by delta; the pass
    // stays followable while every change lies inside one scene, after its heading's start and
    // before the next heading's.
    void Touch(int from, int to, int delta);
    bool IsInWindow(int from, int to) const;
    // Whether any paragraph from the one holding from to the one holding to is a heading.
    bool HoldsHeading(int from, int to) const;
    KVElementTypeID GetElementTypeOfStyle(const KVStyleSheetID& style) const;
    // Whether the scene at the index (-1: the text before the first heading) still reaches from
    // its start to the end, with no heading added or lost.
    bool IsSceneUnchanged(int index, int end) const;
    // The same answer for a scene with one after it, read from the paragraphs the pass touched
    // alone: every other paragraph of the scene kept its element and was no heading.
    bool IsTouchedSceneUnchanged(int index, int end) const;
    bool IsHeadingParagraphAt(int offset) const;
    bool AreElementsAsStamped() const;
    void RebuildCastLists(const std::vector<KVScene>& scenes) const;
    // The index of the scene whose cast the deletion of {position, end} hands on, or -1.
    int FindSceneLosingHeading(int position, int end, int extra) const;
    // Indices into the list by heading offset (the count when none).
    int FirstHeadingAtOrAfter(int offset) const;
    int FirstHeadingAfter(int offset) const;
    std::string GetLengthBeforeFirstScene() const;
    std::string GetLengthBeforeFirstScene(const KVLaidOutParagraphs& paragraphs, int usablePageHeight) const;

    // The counts, and each element's kind with its style sheet, at the last rebuild.
    struct Stamp {
        Counts counts;
        std::vector<std::pair<KVElementTypeID, KVStyleSheetID>> elements;
    };
    Stamp TakeStamp() const;

    // What a summary read from the layout: per entry (the text before the first scene first) its
    // length and the vertical hull of its lines, and each heading's page index, with the text and
    // page height they were read at, the last rebuild and the last band of changed lines it saw.
    // An entry whose text no rebuild since changed and whose lines no band since reached reads as
    // it did; the others are read again. The labels of the pages are asked for at every summary:
    // the page numbering may change alone.
    struct LayoutKey {
        const void* engine = nullptr;
        int usablePageHeight = 0;
        int zoom = 0;
        bool pageView = false;
        bool speedView = false;
        bool paginated = false;
        bool operator==(const LayoutKey&) const = default;
    };
    struct Extent {
        std::int64_t top = 0;
        std::int64_t bottom = 0;
    };
    // What page labels were made with: the label procedures' count and the starting page, with
    // no locked pages (whose labels depend on more than the page).
    struct LabelKey {
        std::uint64_t procs = 0;
        int startingPage = 0;
        bool operator==(const LabelKey&) const = default;
    };
    struct LaidOutSummary {
        LayoutKey key;
        std::uint64_t changeSerial = 0;
        std::uint64_t bandSerial = 0;
        std::vector<std::string> lengths;
        std::vector<int> pages;
        std::vector<Extent> extents;
        // Each heading's label and the page it was made for, under the label key; kept while
        // the key and the heading's page stand.
        std::optional<LabelKey> labelKey;
        std::vector<std::string> labels;
        std::vector<int> labelPages;
    };
    // The key labels are made with now; none with locked pages.
    std::optional<LabelKey> LabelKeyNow() const;
    LayoutKey LayoutKeyNow(int usablePageHeight) const;
    LaidOutSummary ReadLaidOutSummary(const LayoutKey& key) const;
    // Reads the entries first..last (entry 0 the text before the first heading) into the summary
    // from paragraphs that hold them all.
    void ReadEntries(LaidOutSummary& read, std::size_t first, std::size_t last,
                     const KVLaidOutParagraphs& paragraphs) const;
    // The kept summary brought up to date by reading again the entries that changed (added to
    // `read`); false, with nothing read, when it cannot be (the whole text gathered again, most
    // entries moved).
    bool RefreshLaidOutSummary(std::vector<std::size_t>& read);
    // Copies into the summary answered the entries that changed (all when `whole`) and numbers
    // the change.
    void ShowSummary(bool whole, const std::vector<std::size_t>& entries);
    // Where the entry's text starts and ends (the next heading or the text's end).
    KVGenericRange<int> EntryRange(std::size_t entry) const;
    // Tells a rebuild's change to the record readers ask (kWholeText: every entry).
    void NoteChange(int scene);
    // Whether the text and the element set still match the stamp, compared without copying.
    bool IsStampCurrent() const;

    KVScript& mScript;
    std::vector<KVScene> mScenes;
    // Taken at the last rebuild; empty when the list was gathered without a text.
    std::optional<Stamp> mStamp;
    Pass mPass;
    RebuildCounts mRebuildCounts;
    // Kept while the list, the text and its layout stay as they were when it was read.
    std::optional<LaidOutSummary> mLaidOut;
    int mLayoutReads = 0;
    int mEntryReads = 0;
    // The rebuilds that changed entries, numbered, the latest kMaxChanges of them.
    static constexpr int kWholeText = -2;
    static constexpr std::size_t kMaxChanges = 256;
    struct Change {
        std::uint64_t serial = 0;
        int scene = kWholeText;
    };
    // Appends the change, the record trimmed to its latest half (whole serials) when full; and
    // what a record holds after the serial, as GetScenesChangedSince answers it.
    static void Record(std::vector<Change>& changes, Change change);
    static bool ChangesSince(const std::vector<Change>& changes, std::uint64_t last, std::uint64_t serial,
                             std::vector<int>& out);
    std::uint64_t mChangeSerial = 0;
    std::vector<Change> mChanges;
    // The summary answered, the summaries that changed it, numbered, and the entries each changed
    // (kWholeText: every entry), the latest kMaxChanges of them.
    Summary mShown;
    std::uint64_t mSummarySerial = 0;
    std::vector<Change> mSummaryChanges;
};
