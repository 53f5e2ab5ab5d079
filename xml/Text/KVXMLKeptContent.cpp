#include "xml/Text/KVXMLKeptContent.h"

#include <algorithm>
#include <exception>
#include <span>
#include <utility>

#include "Common/Document/KVUserDataCollection.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "FolioText/Paragraphs/KVLaidOutParagraphs.h"
#include "engine/document/TEDocumentSettings.h"
#include "engine/select/TEParagraphExtents.h"
#include "script/Characters/KVCastListUtils.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Notes/KVScriptNote.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Scenes/KVScene.h"
#include "script/Script/KVScript.h"
#include "script/Script/KVScriptScenes.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"
#include "script/Text/KVSPTextParts.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Document/KVXMLKeptSettings.h"
#include "xml/Nodes/KVXMLScenePagination.h"
#include "xml/Notes/KVXMLKeptNotes.h"
#include "xml/Text/KVSPXMLText.h"
#include "xml/Text/KVXMLParagraphFormats.h"
#include "xml/Text/KVXMLRunFormats.h"
#include "xml/Text/KVXMLSPParagraphNodeWriter.h"

namespace {

// The starts of the runs that hold parts a paragraph's kept bytes could not hold, in text order:
// a paragraph starting at none of them has none (its run, the one starting where it does, has
// none, or it has no run). The runs holding notes alone are kept with their starts, so that a
// kept noted paragraph finds its run without a search of the text's runs.
class RunsWithParts {
public:
    explicit RunsWithParts(KVSPTextParts& text) {
        for (const KVSPParagraphRun& run : text.GetParagraphDataMgr()->GetRuns()) {
            if (KVXMLSPParagraphNodeWriter::HasNoRunParts(run)) continue;
            mStarts.push_back(run.GetRange().start);
            if (KVXMLSPParagraphNodeWriter::HasOnlyNoteParts(run))
                mNotesOnly.push_back({run.GetRange().start, &run});
        }
        std::sort(mStarts.begin(), mStarts.end());
        std::sort(mNotesOnly.begin(), mNotesOnly.end(),
                  [](const NotedRun& a, const NotedRun& b) { return a.start < b.start; });
    }
    bool StartsAt(int start) const { return std::binary_search(mStarts.begin(), mStarts.end(), start); }
    // Whether one starts in [first, last]: one search for a kept stretch, not one a paragraph (a
    // run starting inside a paragraph counts too, and has the stretch written afresh).
    bool StartsWithin(int first, int last) const {
        const auto found = std::lower_bound(mStarts.begin(), mStarts.end(), first);
        return found != mStarts.end() && *found <= last;
    }
    // The starts of those in [first, last], in order.
    std::span<const int> StartsIn(int first, int last) const {
        const auto from = std::lower_bound(mStarts.begin(), mStarts.end(), first);
        const auto to = std::upper_bound(from, mStarts.end(), last);
        return {from, to};
    }
    // The run holding notes and no other part that starts there; null when none does.
    const KVSPParagraphRun* NotesOnlyAt(int start) const {
        const auto found = std::lower_bound(mNotesOnly.begin(), mNotesOnly.end(), start,
                                            [](const NotedRun& run, int at) { return run.start < at; });
        return found != mNotesOnly.end() && found->start == start ? found->run : nullptr;
    }

private:
    struct NotedRun {
        int start;
        const KVSPParagraphRun* run;
    };
    std::vector<int> mStarts;
    std::vector<NotedRun> mNotesOnly;
};

// The ids of the notes the paragraph whose run holds notes alone (null: none) writes, when each
// is there and anchored; empty otherwise.
std::vector<int> WrittenNotesOf(KVSPTextParts& text, const KVSPParagraphRun* run) {
    if (!run) return {};
    std::vector<int> ids = run->GetScriptNoteIDs();
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    for (const int id : ids) {
        const KVScriptNote* note = notes.GetNote(id);
        if (!note || !note->IsAnchored()) return {};
    }
    return ids;
}

// Whether the paragraph whose run holds notes alone (null: none), kept with the notes of the ids,
// writes them as the kept notes did: its run lists the same notes, each there, anchored and as
// kept.
bool NotesStand(KVSPTextParts& text, const KVSPParagraphRun* run, const std::vector<int>& kept,
                const KVXMLKeptNotes* keptNotes) {
    if (!run || !keptNotes || run->ScriptNoteIDsRef() != kept) return false;
    KVScriptNoteMgr& notes = text.GetScriptNoteMgr();
    for (const int id : kept) {
        const KVScriptNote* note = notes.GetNote(id);
        if (!note || !note->IsAnchored() || !keptNotes->Stands(*note)) return false;
    }
    return true;
}

// Whether the paragraphs from `first` to the one starting at `last`, kept with the notes of some
// of them, write what they wrote: the runs with parts among them are those of the noted
// paragraphs, each of which stands with its notes.
bool NotedStand(KVSPTextParts& text, int first, int last,
                const std::vector<KVXMLKeptContent::NotedParagraph>& noted, const RunsWithParts& withParts,
                const KVXMLKeptNotes* keptNotes) {
    const std::span<const int> starts = withParts.StartsIn(first, last);
    if (starts.size() != noted.size()) return false;
    for (std::size_t k = 0; k < noted.size(); ++k)
        if (starts[k] != first + noted[k].offset ||
            !NotesStand(text, withParts.NotesOnlyAt(starts[k]), noted[k].ids, keptNotes))
            return false;
    return true;
}

const std::vector<KVElement>* ElementsOf(KVSPTextParts& text) {
    KVScript* script = text.GetScript();
    return script ? &script->GetElements().GetElements() : nullptr;
}

}  // namespace

bool KVXMLKeptContent::HeadingKey::operator==(const HeadingKey& other) const {
    return page == other.page && length == other.length && title == other.title && number == other.number &&
           bookmark == other.bookmark && label == other.label && color == other.color &&
           summary == other.summary && cast == other.cast && link == other.link && ownRun == other.ownRun &&
           speakers == other.speakers && notes == other.notes;
}

// What each scene heading of the text is written from beside its own text, for one write: the
// scene list's page labels and lengths (read once, on the first question, while the list names
// the text as it is) and the heading's run.
class KVXMLKeptContent::Headings {
public:
    // The codec writes the text as it is (not owned).
    Headings(KVSPTextParts& text, KVSPXMLText& codec) : mText(text), mCodec(codec) {}

    // The key of the heading paragraph starting at `start`, just written with the page label and
    // length; none when its bytes are not to be kept: a run not its own, a cast to be gathered
    // again, notes the kept notes did not write, alternates or user data.
    std::optional<HeadingKey> KeyOf(int start, const std::string& page, const std::string& length) {
        HeadingKey key;
        key.page = page;
        key.length = length;
        const KVSPParagraphRun* run = mText.GetParagraphDataMgr()->GetRunAtOffset(start);
        if (!run) {
            // The cast is written from the scene's speakers, each with an empty arc.
            if (!mText.GetScript()) return std::nullopt;
            key.ownRun = false;
            key.speakers = Speakers(start);
            return key;
        }
        if (!IsKeptRun(*run, start)) return std::nullopt;
        if (run->GetScriptNoteCount() != 0) {
            key.notes = HeadingNotes(*run);
            if (key.notes.empty()) return std::nullopt;
        }
        key.title = run->GetTitle();
        key.number = run->GetSceneNumber();
        key.bookmark = run->GetBookmark();
        key.label = run->GetLabel();
        key.color = run->GetColor();
        key.summary = run->GetSummary();
        key.cast = run->GetCastList();
        key.link = run->GetSubordinateTo();
        return key;
    }

    // Whether the heading starting at `start` has the key now: the scene list reads its page label
    // and length as they were written, and the rest is as it was.
    bool Stands(int start, const HeadingKey& kept) {
        const std::optional<std::size_t> index = SceneAt(start);
        if (!index || mSummary.pageLabels[*index] != kept.page || mSummary.lengths[*index + 1] != kept.length)
            return false;
        const KVSPParagraphRun* run = mText.GetParagraphDataMgr()->GetRunAtOffset(start);
        if (!run) return !kept.ownRun && mText.GetScript() && Speakers(start) == kept.speakers;
        return kept.ownRun && IsKeptRun(*run, start) && HeadingNotesStand(*run, kept.notes) &&
               run->GetTitle() == kept.title && run->GetSceneNumber() == kept.number &&
               run->GetBookmark() == kept.bookmark && run->GetLabel() == kept.label &&
               run->GetColor() == kept.color && run->GetSubordinateTo() == kept.link &&
               run->CastListRef() == kept.cast && run->SummaryRef() == kept.summary;
    }

private:
    // The index of the scene whose heading starts at `start` in the scene list; none without a
    // current list or a summary for it.
    std::optional<std::size_t> SceneAt(int start) {
        const std::optional<std::size_t> index = ListedIndex(start);
        if (!index || *index >= mSummary.pageLabels.size() || *index + 1 >= mSummary.lengths.size())
            return std::nullopt;
        return index;
    }
    // The index of the scene whose heading starts at `start` in the current scene list; none
    // without a current list or the scene.
    std::optional<std::size_t> ListedIndex(int start) {
        if (!Ready()) return std::nullopt;
        const std::vector<KVScene>& scenes = *mScenes;
        const auto found =
            std::lower_bound(scenes.begin(), scenes.end(), start,
                             [](const KVScene& scene, int at) { return scene.GetOffset() < at; });
        if (found == scenes.end() || found->GetOffset() != start) return std::nullopt;
        return static_cast<std::size_t>(found - scenes.begin());
    }
    // Notes are left to HeadingNotes: a heading keeps its bytes with the notes it wrote.
    static bool IsKeptRun(const KVSPParagraphRun& run, int start) {
        return run.GetRange().start == start && run.IsCastListUpToDate() && run.GetAltIDs().empty() &&
               (!run.GetUserData() || run.GetUserData()->IsEmpty());
    }
    // The ids of the run's notes when the kept notes wrote them and each is there and anchored
    // (a writer's notes on a heading); empty otherwise, and the heading is not kept.
    std::vector<int> HeadingNotes(const KVSPParagraphRun& run) const {
        if (!mCodec.GetKeptNotes()) return {};
        std::vector<int> ids = run.GetScriptNoteIDs();
        KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
        for (const int id : ids) {
            const KVScriptNote* note = notes.GetNote(id);
            if (!note || !note->IsAnchored()) return {};
        }
        return ids;
    }
    // Whether the run holds the notes kept with the heading, each as the kept notes wrote it.
    bool HeadingNotesStand(const KVSPParagraphRun& run, const std::vector<int>& kept) const {
        if (run.ScriptNoteIDsRef() != kept) return false;
        if (kept.empty()) return true;
        const KVXMLKeptNotes* keptNotes = mCodec.GetKeptNotes();
        if (!keptNotes) return false;
        KVScriptNoteMgr& notes = mText.GetScriptNoteMgr();
        for (const int id : kept) {
            const KVScriptNote* note = notes.GetNote(id);
            if (!note || !note->IsAnchored() || !keptNotes->Stands(*note)) return false;
        }
        return true;
    }
    // The scene's speakers as its cast is written from them: kept by the text since the scene
    // last changed, else gathered from the paragraphs' ranges and styles.
    const std::vector<std::string>& Speakers(int start) {
        KVSPText& text = mText.GetWholeText();
        const KVScript& script = *mText.GetScript();
        if (const std::vector<std::string>* kept = KVSPTextData::Of(text).GetSpeakersMemo().FindSorted(
                text, start, script.GetCastListSortOption(), script.GetCustomCastOrder()))
            return *kept;
        if (!mCast) mCast.emplace(*mText.GetScript());
        // Most often the one scene an edit touched: its own paragraphs are read, where the scene
        // list gives its range, rather than every paragraph's range and style.
        if (const std::optional<KVGenericRange<int>> range = ListedRange(start)) {
            const std::vector<TextEngine::ParagraphExtent>& extents = mCodec.GetParagraphExtents();
            const auto first = std::lower_bound(
                extents.begin(), extents.end(), range->start,
                [](const TextEngine::ParagraphExtent& extent, int at) { return extent.start < at; });
            const auto last = std::lower_bound(
                first, extents.end(), range->end,
                [](const TextEngine::ParagraphExtent& extent, int at) { return extent.start < at; });
            if (first != last && first->start == range->start && (last - 1)->end == range->end) {
                const KVLaidOutParagraphs scene(mCodec.GetScriptText()->GetPagedText(),
                                                std::vector<TextEngine::ParagraphExtent>(first, last),
                                                KVLaidOutParagraphs::RangesAndStyles{});
                return mCast->GetSortedSpeakerNames(KVScene(start, &text), *range, scene);
            }
        }
        return mCast->GetSortedSpeakerNames(KVScene(start, &text), &mCodec.GetRangesAndStyles());
    }

    // The untrimmed range of the scene whose heading starts at `start` as the current scene list
    // has it (to the next heading, or the text's end); none without a current list or the scene.
    std::optional<KVGenericRange<int>> ListedRange(int start) {
        const std::optional<std::size_t> index = ListedIndex(start);
        if (!index) return std::nullopt;
        const std::vector<KVScene>& scenes = *mScenes;
        const int end = *index + 1 < scenes.size() ? scenes[*index + 1].GetOffset()
                                                   : mText.GetWholeText().GetTextLength();
        return KVGenericRange<int>{start, end};
    }

    bool Ready() {
        if (mAsked) return mScenes != nullptr;
        mAsked = true;
        KVScript* script = mText.GetScript();
        if (!script || script->GetText() != &mText.GetWholeText() || script->AreScenesStale()) return false;
        KVScriptScenes& list = script->GetSceneList();
        // A list the script does not hold stale but that no longer names the text as it is (the
        // text's formats changed beside its scenes) is brought up to it: the same entries.
        if (!list.IsCurrent()) list.Rebuild(*script);
        if (!list.IsCurrent()) return false;
        // Without print services the list has no page to measure against: every heading is then
        // written afresh, as the save's own pagination writes it.
        try {
            mSummary = list.GetSummary();
        } catch (const std::exception&) {
            return false;
        }
        mScenes = &list.GetScenes();
        return true;
    }

    KVSPTextParts& mText;
    KVSPXMLText& mCodec;
    bool mAsked = false;
    const std::vector<KVScene>* mScenes = nullptr;
    KVScriptScenes::Summary mSummary;
    std::optional<KVCastListUtils> mCast;
};

KVXMLKeptContent::KVXMLKeptContent(const std::shared_ptr<KVSPText>& text)
    : mText(text), mTextObject(text.get()) {
    if (text) text->GetEditPublisher().Subscribe(*this, KVSPTextEditPublisher::Stage::kMarks);
}

KVXMLKeptContent::~KVXMLKeptContent() {
    if (const std::shared_ptr<KVSPText> text = mText.lock()) text->GetEditPublisher().Unsubscribe(*this);
}

bool KVXMLKeptContent::IsFor(const KVSPText& text) const {
    return mTextObject == &text && !mText.expired();
}

std::uint64_t KVXMLKeptContent::ChangeWrites() const {
    const std::shared_ptr<KVSPText> text = mText.lock();
    return text ? TextEngine::GetChangeWrites(text->GetEngineRef()) : 0;
}

void KVXMLKeptContent::Forget() {
    mStands = false;
    mEntries.clear();
    mUnchanged.clear();
    mExtents.clear();
}

std::vector<TextEngine::ParagraphExtent> KVXMLKeptContent::ExtentsNow(
    KVFolioText& text, const std::vector<TextEngine::ParagraphExtent>& saved,
    const std::vector<Unchanged>& unchanged) {
    const std::int64_t length = text.GetTextLength();
    const std::int64_t savedLength = saved.empty() ? 0 : saved.back().end;
    const TextEngine::MemoryRef engine = text.GetEngineRef();
    std::vector<TextEngine::ParagraphExtent> now;
    now.reserve(saved.size() + 8);
    // The paragraphs from `covered` (a paragraph start) up to `to`, read from the engine.
    std::int64_t covered = 0;
    const auto readTo = [&](std::int64_t to) {
        if (covered >= to) return;
        const std::vector<TextEngine::ParagraphExtent> read =
            TextEngine::GetParagraphRanges(engine, covered, to - 1);
        now.insert(now.end(), read.begin(), read.end());
    };
    // Each stretch moves the saved paragraphs that lie, with the break before each, inside it:
    // the paragraphs are in order and the stretches too, so each stretch's are one run of them.
    const auto firstOf = [](const TextEngine::ParagraphExtent& paragraph) {
        return paragraph.start > 0 ? paragraph.start - 1 : std::int64_t{0};
    };
    auto from = saved.begin();
    for (const Unchanged& within : unchanged) {
        const std::int64_t savedEnd = within.savedStart + (within.end - within.start);
        from = std::partition_point(from, saved.end(), [&](const TextEngine::ParagraphExtent& paragraph) {
            return firstOf(paragraph) < within.savedStart;
        });
        const std::int64_t shift = within.start - within.savedStart;
        auto paragraph = from;
        for (; paragraph != saved.end() && paragraph->end <= savedEnd; ++paragraph) {
            // Not the last paragraph (the text's end may have moved), nor an empty one.
            if (paragraph->end <= paragraph->start || paragraph->end >= savedLength) continue;
            if (paragraph->start + shift < covered) continue;
            readTo(paragraph->start + shift);
            TextEngine::ParagraphExtent moved = *paragraph;
            moved.start += shift;
            moved.end += shift;
            now.push_back(moved);
            covered = moved.end;
        }
        from = paragraph;
    }
    // The rest, to the text's end: its last paragraph, and the empty one after a final break.
    const std::vector<TextEngine::ParagraphExtent> rest =
        TextEngine::GetParagraphRanges(engine, covered, length);
    now.insert(now.end(), rest.begin(), rest.end());
    return now;
}

void KVXMLKeptContent::TextEdited(const KVSPTextEdit& edit) {
    if (!mStands) return;
    // The edit's own operation writes the count once; its later edits write nothing more.
    const std::uint64_t writes = ChangeWrites();
    if (writes != mWrites && writes != mWrites + 1) {
        Forget();
        return;
    }
    mWrites = writes;
    // The units the edit replaced, with the one before and the one after, are changed; the rest
    // moves by the delta.
    const int removed = edit.delta < 0 ? -edit.delta : 0;
    const int cutStart = std::max(0, edit.position - 1);
    const int cutEnd = edit.position + removed + 1;
    std::vector<Unchanged> stretches;
    stretches.reserve(mUnchanged.size() + 1);
    for (const Unchanged& stretch : mUnchanged) {
        if (stretch.start < cutStart)
            stretches.push_back({stretch.start, std::min(stretch.end, cutStart), stretch.savedStart});
        const int rightStart = std::max(stretch.start, cutEnd);
        if (rightStart < stretch.end)
            stretches.push_back({rightStart + edit.delta, stretch.end + edit.delta,
                                 stretch.savedStart + (rightStart - stretch.start)});
    }
    mUnchanged = std::move(stretches);
}

void KVXMLKeptContent::WriteParagraphs(KVSPXMLText& codec) {
    KVSPTextParts& text = *codec.GetScriptText();
    const std::vector<KVElement>* elements = ElementsOf(text);
    const bool kept = mStands && IsFor(text.GetWholeText()) && ChangeWrites() == mWrites && elements &&
                      KVXMLKeptSettings::SameElements(mElements, *elements);
    // Whatever happens from here, nothing kept stands until this write has finished.
    std::vector<Entry> saved = std::move(mEntries);
    const std::vector<Unchanged> unchanged = std::move(mUnchanged);
    const std::vector<TextEngine::ParagraphExtent> savedExtents = std::move(mExtents);
    Forget();
    // Only the edits followed changed the text since: its paragraphs are those of the last save
    // but where the edits reached.
    if (kept && !savedExtents.empty() && !codec.HasParagraphExtents())
        codec.SetParagraphExtents(ExtentsNow(text.GetPagedText(), savedExtents, unchanged));
    const std::vector<TextEngine::ParagraphExtent>& extents = codec.GetParagraphExtents();
    mAppended = 0;
    mWritten = 0;
    mAppendedHeadings = 0;
    mAppendedNoted = 0;
    if (extents.empty()) {
        codec.KVXMLText::WriteParagraphs();
        return;
    }
    const std::size_t count = extents.size();
    const auto startOf = [&extents](std::size_t i) { return static_cast<int>(extents[i].start); };
    const auto endOf = [&extents](std::size_t i) { return static_cast<int>(extents[i].end); };
    // Every paragraph but the last is written without its break.
    const auto paragraphAt = [&](std::size_t i) {
        return KVGenericRange<int>{startOf(i), i + 1 < count ? endOf(i) - 1 : endOf(i)};
    };

    // The kept stretches that stand: inside one stretch of text the edits did not reach, from
    // where they started, over the same paragraphs, each still without parts of its run.
    const RunsWithParts withParts(text);
    Headings headings(text, codec);
    std::vector<Entry*> reused(count, nullptr);
    if (kept) {
        std::size_t stretch = 0;
        std::size_t entry = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const int start = startOf(i);
            while (stretch < unchanged.size() && unchanged[stretch].end <= start) ++stretch;
            if (stretch == unchanged.size()) break;
            const Unchanged& within = unchanged[stretch];
            if (within.start > start) continue;
            const int savedStart = within.savedStart + (start - within.start);
            while (entry < saved.size() && saved[entry].start < savedStart) ++entry;
            if (entry == saved.size()) break;
            Entry& candidate = saved[entry];
            if (candidate.start != savedStart || within.end < start + candidate.length) continue;
            const std::size_t last = i + candidate.paragraphs - 1;
            if (last >= count || endOf(last) != start + candidate.length) continue;
            bool stands = true;
            if (candidate.heading) {
                stands = headings.Stands(start, *candidate.heading);
            } else if (candidate.noted.empty()) {
                stands = !withParts.StartsWithin(start, startOf(last));
            } else {
                stands =
                    NotedStand(text, start, startOf(last), candidate.noted, withParts, codec.GetKeptNotes());
            }
            if (!stands) continue;
            reused[i] = &candidate;
            i = last;
        }
    }

    // The formats of the paragraphs written afresh, read for those alone.
    std::vector<TextEngine::ParagraphExtent> fresh;
    bool lastFresh = true;
    for (std::size_t i = 0; i < count;) {
        if (reused[i]) {
            i += reused[i]->paragraphs;
            lastFresh = false;
            continue;
        }
        fresh.push_back(extents[i++]);
        lastFresh = true;
    }
    if (fresh.size() < count) codec.ReadParagraphFormatsOf(fresh, !lastFresh);
    const KVXMLParagraphFormats* formats = codec.GetParagraphFormats();
    KVXMLRunFormats* runFormats = codec.GetRunFormats();
    // With most headings appended, the few written afresh read their scenes' layout alone
    // rather than the whole text's.
    std::size_t keptHeadings = 0;
    for (std::size_t i = 0; i < count; ++i) keptHeadings += reused[i] && reused[i]->heading ? 1 : 0;
    if (keptHeadings > 0) {
        std::size_t freshHeadings = 0;
        for (const TextEngine::ParagraphExtent& paragraph : fresh) {
            const KVGenericRange<int> range{static_cast<int>(paragraph.start),
                                            static_cast<int>(paragraph.end)};
            freshHeadings += KVXMLSPParagraphNodeWriter::WritesSceneHeading(text, range, formats) ? 1 : 0;
        }
        if (freshHeadings * kScenesReadAlone <= keptHeadings + freshHeadings)
            if (KVXMLScenePagination* pagination = codec.GetScenePagination()) pagination->ReadScenesAlone();
    }

    KVXML& document = codec.GetDocument();
    // Room for the whole content at once, so that the kept bytes go in as plain appends: theirs,
    // and about what the paragraphs written afresh wrote.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!reused[i]) {
            bytes += kFreshParagraphBytes + static_cast<std::size_t>(endOf(i) - startOf(i));
            continue;
        }
        bytes += reused[i]->bytes->GetSize();
        i += reused[i]->paragraphs - 1;
    }
    // With some room over: a heading written afresh with its scene's properties, notes or tags
    // writes more than the estimate, and one byte past the room copies the whole content again.
    document.ReserveText(bytes + bytes / kReserveSlack);
    const auto written = [](const KVXMLNodeWriter&) {};
    // A paragraph written from its own text alone, or from it and the notes of its run (which
    // the kept notes write): kept with the paragraphs beside it.
    const bool notesKept = codec.GetKeptNotes() != nullptr;
    const auto notedAt = [&](std::size_t i) {
        return notesKept ? withParts.NotesOnlyAt(startOf(i)) : nullptr;
    };
    // A noted paragraph whose notes cannot be kept (one gone or not anchored) is written alone,
    // and spoils no stretch beside it.
    const auto keptAt = [&](std::size_t i) {
        const bool parts = withParts.StartsAt(startOf(i));
        if (parts && WrittenNotesOf(text, notedAt(i)).empty()) return false;
        return KVXMLSPParagraphNodeWriter::WillWriteOwnTextOnly(text, paragraphAt(i), formats, runFormats);
    };
    std::vector<Entry> keeping;
    keeping.reserve(saved.size() + 16);
    for (std::size_t i = 0; i < count;) {
        if (Entry* entry = reused[i]) {
            const std::size_t paragraphs = entry->paragraphs;
            if (document.AppendKept(*entry->bytes)) {
                entry->start = startOf(i);
                if (entry->heading) ++mAppendedHeadings;
                mAppendedNoted += entry->noted.size();
                if (entry->heading && !entry->heading->notes.empty()) ++mAppendedNoted;
                keeping.push_back(std::move(*entry));
                mAppended += paragraphs;
            } else {
                for (std::size_t j = i; j < i + paragraphs; ++j)
                    codec.WriteParagraph(document, paragraphAt(j), written);
                mWritten += paragraphs;
            }
            i += paragraphs;
            continue;
        }
        if (KVXMLSPParagraphNodeWriter::WritesSceneHeading(text, paragraphAt(i), formats)) {
            // Kept alone with what it was written from, unless it wrote an embedded object.
            bool embedded = false;
            std::string page;
            std::string length;
            std::unique_ptr<KVXMLKeptChildren> bytes = document.WriteKeeping([&](KVXML& into) {
                codec.WriteParagraph(into, paragraphAt(i), [&](const KVXMLNodeWriter& writer) {
                    const auto* script = dynamic_cast<const KVXMLSPParagraphNodeWriter*>(&writer);
                    embedded = embedded || !script || script->WroteEmbeddedObject();
                    if (script) {
                        page = script->GetWrittenScenePage();
                        length = script->GetWrittenSceneLength();
                    }
                });
            });
            if (bytes && !embedded)
                if (std::optional<HeadingKey> key = headings.KeyOf(startOf(i), page, length))
                    keeping.push_back({startOf(i),
                                       endOf(i) - startOf(i),
                                       1,
                                       std::move(bytes),
                                       std::make_unique<HeadingKey>(std::move(*key)),
                                       {}});
            ++mWritten;
            ++i;
            continue;
        }
        if (!keptAt(i)) {
            codec.WriteParagraph(document, paragraphAt(i++), written);
            ++mWritten;
            continue;
        }
        // The paragraphs after it that are kept too, kept with it.
        std::size_t end = i + 1;
        while (end < count && end - i < kMostKeptTogether && !reused[end] && keptAt(end)) ++end;
        bool ownTextOnly = true;
        std::vector<NotedParagraph> noted;
        std::unique_ptr<KVXMLKeptChildren> bytes = document.WriteKeeping([&](KVXML& into) {
            for (std::size_t j = i; j < end; ++j) {
                const KVSPParagraphRun* notedRun = notedAt(j);
                const bool withNotes = notedRun != nullptr;
                codec.WriteParagraph(into, paragraphAt(j), [&](const KVXMLNodeWriter& writer) {
                    const auto* script = dynamic_cast<const KVXMLSPParagraphNodeWriter*>(&writer);
                    ownTextOnly =
                        ownTextOnly && script &&
                        (withNotes ? script->WroteOwnTextAndNotesOnly() : script->WroteOwnTextOnly());
                });
                if (!withNotes) continue;
                std::vector<int> ids = WrittenNotesOf(text, notedRun);
                ownTextOnly = ownTextOnly && !ids.empty();
                noted.push_back({startOf(j) - startOf(i), std::move(ids)});
            }
        });
        if (bytes && ownTextOnly)
            keeping.push_back({startOf(i), endOf(end - 1) - startOf(i), end - i, std::move(bytes), nullptr,
                               std::move(noted)});
        mWritten += end - i;
        i = end;
    }
    codec.ForgetParagraphFormats();

    mEntries = std::move(keeping);
    mExtents = extents;
    mUnchanged.push_back({0, text.GetPagedText().GetTextLength(), 0});
    mElements = elements ? *elements : std::vector<KVElement>();
    mWrites = ChangeWrites();
    mStands = elements != nullptr;
}
