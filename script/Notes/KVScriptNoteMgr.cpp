#include "script/Notes/KVScriptNoteMgr.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/App/KVPeriodicActionFactory.h"
#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotification.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Elements/KVElementParagraphs.h"
#include "script/Numbers/KVSceneNumberMgr.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// The fewest bytes a stored note takes: id, anchor and the text's count.
constexpr int kMinNoteBytes = 3 * 4;

// A value of `size` bytes that must be there.
template <class Value>
Value ReadRequired(KVIStream& stream, int size) {
    if (stream.GetBytesLeft() < size) KVIStream::ThrowCorrupted();
    Value value{};
    stream >> value;
    return value;
}

bool ReadBool(KVIStream& stream) {
    return ReadRequired<bool>(stream, 2);
}

std::int32_t ReadInt(KVIStream& stream) {
    return ReadRequired<std::int32_t>(stream, 4);
}

std::unique_ptr<KVScriptNote> ReadNote(KVIStream& stream) {
    auto note = std::make_unique<KVScriptNote>();
    note->id = ReadInt(stream);
    note->anchor = ReadInt(stream);
    if (stream.GetBytesLeft() < 4) KVIStream::ThrowCorrupted();
    stream >> note->text;
    return note;
}

// The run of the paragraph at the position, given one when it has none yet; null outside the text.
KVSPParagraphRun* RunOfParagraphAt(KVSPText& text, int position) {
    if (position < 0 || position > text.GetTextLength()) return nullptr;
    KVSPParagraphDataMgr& runs = *text.GetParagraphDataMgr();
    if (KVSPParagraphRun* run = runs.GetRunAtOffset(position)) return run;
    // A new run put in where it goes, without a run copied in and every run compared after it (a
    // file's notes anchor a hundred paragraphs).
    return runs.InsertParagraphRunAt(position);
}

// Of new runs (in text order) that took one paragraph, the first stays: offsets given as
// paragraph starts that were not would otherwise leave two runs of one paragraph.
void DropRepeatedRuns(KVSPParagraphDataMgr& runs, const std::vector<KVSPParagraphRun*>& inserted) {
    KVSPParagraphDataMgr::Runs& all = runs.GetRuns();
    for (std::size_t i = inserted.size(); i-- > 1;)
        if (inserted[i]->GetRange() == inserted[i - 1]->GetRange())
            all.erase(all.begin() + (inserted[i] - all.data()));
}

// The next id of the process-wide counter that all open scripts share (main thread only).
std::int32_t sNextNoteID = 1;

// Ids at or below an id now in use are never handed out again.
void ReserveNoteID(std::int32_t id) {
    if (id >= sNextNoteID && id < INT32_MAX) sNextNoteID = id + 1;
}

}  // namespace

KVScriptNoteMgr::KVScriptNoteMgr(KVSPText& text) : mText(&text) {
    // The timer first: if it cannot be made the constructor throws, no destructor runs, and a
    // registration made before it would be left calling into freed memory.
    mInvoker = KVPeriodicActionFactory::GetInstance().CreateWithFrequency(*this, kRebuildFrequency);
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) {
        for (const char* name : {kUndoOccurred, KVScript::kScriptChanged,
                                 KVDocument::kMarkedDirtyNotification, kActiveDocumentChanged})
            centre->AddObserver(this, name);
        if (KVScript* script = text.GetScript())
            centre->AddObserver(this, KVScript::kScriptIsLoaded, script->GetSubjectSender());
    }
}

// The text window's edits go into the text first; the timer goes next, so that no pass reaches a
// half-destroyed manager.
KVScriptNoteMgr::~KVScriptNoteMgr() {
    CloseTextWindow();
    mInvoker.reset();
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance()) centre->RemoveObserver(this);
}

void KVScriptNoteMgr::Read(KVIStream& stream) {
    ListReadNotes();
    // Read apart first, so that damage further on changes nothing.
    const bool hidden = ReadBool(stream);
    const bool omittedHidden = ReadBool(stream);
    const std::int32_t count = ReadInt(stream);
    stream.CheckCount(count, kMinNoteBytes);
    std::vector<std::unique_ptr<KVScriptNote>> notes;
    notes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) notes.push_back(ReadNote(stream));
    mNotes = std::move(notes);
    NotesChanged();
    mHidden = hidden;
    mOmittedScenesHidden = omittedHidden;
    RebuildAnchors();
}

void KVScriptNoteMgr::Write(KVOStream& stream) {
    RebuildAnchors();
    stream << mHidden << mOmittedScenesHidden << static_cast<std::int32_t>(mNotes.size());
    for (const auto& note : mNotes) {
        stream << note->id << note->anchor << note->text;
    }
}

KVScriptNote* KVScriptNoteMgr::GetNote(std::int32_t id) {
    FillDeferredNoteTable();
    return FindNote(id);
}

const std::vector<std::pair<std::int32_t, KVScriptNote*>>& KVScriptNoteMgr::NotesByID() const {
    if (!mByID) {
        std::vector<std::pair<std::int32_t, KVScriptNote*>> byID;
        byID.reserve(mNotes.size());
        for (const auto& note : mNotes) byID.emplace_back(note->id, note.get());
        std::stable_sort(byID.begin(), byID.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        mByID = std::move(byID);
    }
    return *mByID;
}

KVScriptNote* KVScriptNoteMgr::FindNote(std::int32_t id) const {
    if (id == kNewID) return nullptr;
    const std::vector<std::pair<std::int32_t, KVScriptNote*>>& byID = NotesByID();
    const auto found =
        std::lower_bound(byID.begin(), byID.end(), id,
                         [](const auto& entry, std::int32_t wanted) { return entry.first < wanted; });
    return found != byID.end() && found->first == id ? found->second : nullptr;
}

std::vector<KVScriptNote*> KVScriptNoteMgr::GetNotesInIDOrder() {
    FillDeferredNoteTable();
    const std::vector<std::pair<std::int32_t, KVScriptNote*>>& byID = NotesByID();
    std::vector<KVScriptNote*> notes;
    notes.reserve(byID.size());
    for (const auto& entry : byID) notes.push_back(entry.second);
    return notes;
}

KVScriptNote* KVScriptNoteMgr::GetNoteAt(int n) {
    if (n < 0 || n >= GetNoteCount()) return nullptr;
    return GetNotesInIDOrder()[static_cast<std::size_t>(n)];
}

std::int32_t KVScriptNoteMgr::AddReadNote(const KVScriptNote& note, Anchoring anchoring) {
    if (anchoring == Anchoring::kAnchored)
        return AddReadNoteAt(note, mText->GetParagraphRange(mText->GetTextLength()).start);
    auto added = std::make_unique<KVScriptNote>(note);
    added->id = MakeNewID();
    added->anchor = KVScriptNote::kNoAnchor;
    const std::int32_t id = mNotes.emplace_back(std::move(added))->id;
    NotesChanged();
    PostDataUpdated();
    return id;
}

std::int32_t KVScriptNoteMgr::AddReadNoteAt(const KVScriptNote& note, int paragraphStart) {
    auto added = std::make_unique<KVScriptNote>(note);
    added->id = MakeNewID();
    added->anchor = KVScriptNote::kNoAnchor;
    KVScriptNote& stored = *mNotes.emplace_back(std::move(added));
    NotesChanged();
    AnchorNote(stored, paragraphStart);
    PostDataUpdated();
    return stored.id;
}

std::int32_t KVScriptNoteMgr::AddReadNoteListedLater(KVScriptNote note,
                                                     const KVGenericRange<int>& paragraph) {
    auto added = std::make_unique<KVScriptNote>(std::move(note));
    added->id = MakeNewID();
    added->anchor = paragraph.start;
    KVScriptNote& stored = *mNotes.emplace_back(std::move(added));
    NotesChanged();
    if (KVSPParagraphRun* run = RunListingAtOnce(paragraph)) {
        run->AddScriptNoteID(stored.id);
        mListedUnannounced = true;
    } else {
        mUnlisted.push_back({&stored, paragraph.start});
    }
    return stored.id;
}

// A note listed at once moves no run: its paragraph's run is the last one or goes after it. While
// notes wait, the others wait too, so that each run lists its notes in the order they were added.
KVSPParagraphRun* KVScriptNoteMgr::RunListingAtOnce(const KVGenericRange<int>& paragraph) {
    KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
    if (!mUnlisted.empty() || paragraph.start < 0 || paragraph.start >= paragraph.end ||
        paragraph.end > mText->GetTextLength())
        return nullptr;
    KVSPParagraphDataMgr::Runs& all = runs.GetRuns();
    if (all.empty() || all.back().GetRange().end <= paragraph.start) return runs.AddRunOf(paragraph);
    return all.back().GetRange() == paragraph ? &all.back() : nullptr;
}

void KVScriptNoteMgr::ListReadNotes() {
    if (mUnlisted.empty() && !mListedUnannounced) return;
    mListedUnannounced = false;
    const std::vector<UnlistedNote> unlisted = std::exchange(mUnlisted, {});
    // The paragraphs inside the text that have no run yet get theirs in one insertion; a note at
    // the text's end is listed as AnchorNote lists it.
    KVSPParagraphDataMgr& runs = *mText->GetParagraphDataMgr();
    const int length = mText->GetTextLength();
    std::vector<int> starts;
    for (const UnlistedNote& unlistedNote : unlisted)
        if (unlistedNote.paragraph >= 0 && unlistedNote.paragraph < length &&
            !runs.GetRunAtOffset(unlistedNote.paragraph))
            starts.push_back(unlistedNote.paragraph);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    if (!starts.empty()) DropRepeatedRuns(runs, runs.InsertRunsAt(starts));
    for (const UnlistedNote& unlistedNote : unlisted) {
        KVScriptNote& note = *unlistedNote.note;
        KVSPParagraphRun* run = RunOfParagraphAt(*mText, unlistedNote.paragraph);
        if (!run) {
            note.anchor = KVScriptNote::kNoAnchor;
            continue;
        }
        run->AddScriptNoteID(note.id);
        note.anchor = run->GetRange().start;
    }
    PostDataUpdated();
}

std::int32_t KVScriptNoteMgr::CreateNote(Anchoring anchoring, std::int32_t id, int position) {
    auto note = std::make_unique<KVScriptNote>();
    note->id = (id < 1 || FindNote(id)) ? MakeNewID() : id;
    ReserveNoteID(note->id);
    note->created = KVScriptNote::Now();
    note->modified = note->created;
    note->type = mDefaultType;
    note->color = mDefaultColor;
    KVScriptNote& added = *mNotes.emplace_back(std::move(note));
    NotesChanged();
    if (anchoring == Anchoring::kAnchored) AnchorNote(added, position);
    PostDataUpdated();
    return added.id;
}

KVScriptNote* KVScriptNoteMgr::GetFirstNote() {
    const std::vector<KVScriptNote*> notes = GetNotesInIDOrder();
    return notes.empty() ? nullptr : notes.front();
}

void KVScriptNoteMgr::DeleteNote(KVScriptNote& note) {
    UnanchorNote(note);
    std::erase_if(mNotes, [&note](const auto& kept) { return kept.get() == &note; });
    NotesChanged();
    PostDataUpdated();
}

bool KVScriptNoteMgr::AnchorNote(KVScriptNote& note, int position) {
    ListReadNotes();
    KVSPParagraphRun* run = RunOfParagraphAt(*mText, position);
    if (!run) return false;
    if (note.IsAnchored()) UnanchorNote(note);
    if (note.id < 1) {
        note.id = MakeNewID();
        NotesChanged();
    }
    run->AddScriptNoteID(note.id);
    note.anchor = run->GetRange().start;
    RebuildNoteTable();
    return true;
}

void KVScriptNoteMgr::UnanchorNote(KVScriptNote& note) {
    ListReadNotes();
    if (!note.IsAnchored()) return;
    KVTextUpdateScope update(*mText, true);
    if (KVSPParagraphRun* run = FindAnchorRun(note)) run->RemoveScriptNoteID(note.id);
    note.anchor = KVScriptNote::kNoAnchor;
    RebuildNoteTable();
    mChanged = true;
}

int KVScriptNoteMgr::GetNoteAnchor(std::int32_t id) {
    ListReadNotes();
    KVScriptNote* note = FindNote(id);
    if (!note || !note->IsAnchored()) return KVScriptNote::kNoAnchor;
    if (const KVSPParagraphRun* run = FindAnchorRun(*note)) note->anchor = run->GetRange().start;
    return note->anchor;
}

std::map<std::int32_t, int> KVScriptNoteMgr::GetNoteAnchors() {
    ListReadNotes();
    std::map<std::int32_t, int> anchors;
    // An id answers for the first note that has it, as GetNote finds it.
    std::map<std::int32_t, KVScriptNote*> anchored;
    std::map<std::int32_t, bool> seen;
    for (const auto& note : mNotes)
        if (seen.try_emplace(note->id, true).second && note->id != kNewID && note->IsAnchored())
            anchored.emplace(note->id, note.get());
    if (anchored.empty()) return anchors;
    // The first run that lists a note is its paragraph, as for GetNoteAnchor.
    for (KVSPParagraphRun& run : mText->GetParagraphDataMgr()->GetRuns())
        for (const int id : run.GetScriptNoteIDs())
            if (const auto note = anchored.find(id); note != anchored.end() && !anchors.count(id)) {
                note->second->anchor = run.GetRange().start;
                anchors.emplace(id, note->second->anchor);
            }
    // A note no run lists keeps its last known offset.
    for (const auto& [id, note] : anchored) anchors.try_emplace(id, note->anchor);
    return anchors;
}

void KVScriptNoteMgr::RebuildAnchors() {
    ListReadNotes();
    for (const auto& note : mNotes) {
        if (!note->IsAnchored()) continue;
        if (const KVSPParagraphRun* run = FindAnchorRun(*note)) {
            note->anchor = run->GetRange().start;
            continue;
        }
        // The paragraph at the old offset, or the last one when the text is now shorter.
        const int position = std::clamp(note->anchor, 0, std::max(0, mText->GetTextLength() - 1));
        if (KVSPParagraphRun* run = RunOfParagraphAt(*mText, position)) {
            run->AddScriptNoteID(note->id);
            note->anchor = run->GetRange().start;
        }
    }
}

KVSPParagraphRun* KVScriptNoteMgr::FindAnchorRun(const KVScriptNote& note) const {
    for (KVSPParagraphRun& run : mText->GetParagraphDataMgr()->GetRuns()) {
        const std::vector<int> ids = run.GetScriptNoteIDs();
        if (std::find(ids.begin(), ids.end(), note.id) != ids.end()) return &run;
    }
    return nullptr;
}

// The undo records take a copy at every step: the table of a script just loaded is not made for them.
KVScriptNoteMgr::NoteCopies KVScriptNoteMgr::GetNoteCopies() const {
    NoteCopies notes;
    notes.reserve(mNotes.size());
    for (const auto& note : mNotes) notes.push_back(*note);
    return notes;
}

void KVScriptNoteMgr::SetNoteCopies(const NoteCopies& notes) {
    ListReadNotes();
    std::vector<std::unique_ptr<KVScriptNote>> copies;
    copies.reserve(notes.size());
    for (const KVScriptNote& note : notes) copies.push_back(std::make_unique<KVScriptNote>(note));
    mNotes = std::move(copies);
    NotesChanged();
    PostDataUpdated();
}

// Fresh in the whole process, so that notes pasted, read or made in any open script never take an
// id already in use; past every id of this script too, which a file or another writer may have
// chosen.
std::int32_t KVScriptNoteMgr::MakeNewID() {
    std::int32_t highest = 0;
    for (const auto& note : mNotes) highest = std::max(highest, note->id);
    ReserveNoteID(highest);
    const std::int32_t id = sNextNoteID;
    ReserveNoteID(id);
    return id;
}

void KVScriptNoteMgr::PostDataUpdated() {
    RebuildNoteTable();
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
        centre->PostNotification(kNoteDataUpdated, this);
}

// ---- Numbers, pages and scenes -------------------------------------------------------------

void KVScriptNoteMgr::Notify(const KVNotification& notification) {
    mChanged = true;
    const std::string& name = notification.GetName();
    if (name == kActiveDocumentChanged) mPosted = false;
    if (name == KVScript::kScriptIsLoaded) DeferNoteTable();
}

void KVScriptNoteMgr::Perform() {
    if (!mChanged) return;
    mSceneLabels.clear();
    RebuildNoteTable();
}

std::string KVScriptNoteMgr::SceneLabelOf(int paragraphStart, SceneWalk& walk) {
    KVSceneNumberMgr* numbers = mText->GetTextData().GetSceneNumberMgr();
    if (!numbers) return std::string();
    int heading = -1;
    if (walk.paragraphs) {
        const int index = walk.paragraphs->IndexAt(paragraphStart);
        const bool known = walk.paragraph >= 0 && walk.paragraph <= paragraphStart;
        heading = walk.paragraphs->HeadingAtOrBefore(index, known ? walk.index : -1, walk.heading);
        walk.index = index;
    } else if (mText->GetScript()) {
        if (!walk.headings)
            walk.headings = KVElementParagraphs::StartsOfType(*mText, KVElementTypes::kSceneHeading);
        const auto after = std::upper_bound(walk.headings->begin(), walk.headings->end(), paragraphStart);
        heading = after == walk.headings->begin() ? -1 : *std::prev(after);
    } else {
        heading = numbers->FindSceneParagraphAfter(paragraphStart, walk.paragraph, walk.heading);
    }
    walk.paragraph = paragraphStart;
    walk.heading = heading;
    const auto cached = mSceneLabels.find(heading);
    if (cached != mSceneLabels.end()) return cached->second;
    std::string label = heading < 0 ? std::string()
                                    : numbers->GetParagraphDataText(KVSceneNumberMgr::kSceneNumberKind,
                                                                    KVPositionSpec(heading));
    mSceneLabels.emplace(heading, label);
    return label;
}

bool KVScriptNoteMgr::CanNumberNotes() const {
    const KVScript* script = mText->GetScript();
    return mText->GetParagraphDataMgr() && !(script && script->IsLoading());
}

void KVScriptNoteMgr::RebuildNoteTable() {
    ListReadNotes();
    if (!CanNumberNotes()) return;
    FillNoteTable();
    FinishRebuild();
}

// Opening a script asks for none of the numbers, pages and scenes; the navigator and the notes list
// ask when they show the notes, and the table made then is the one a rebuild then gives.
void KVScriptNoteMgr::DeferNoteTable() {
    ListReadNotes();
    if (!CanNumberNotes()) return;
    // Scene labels kept from before the load are by offsets of another text.
    mSceneLabels.clear();
    mTableDeferred = true;
    FinishRebuild();
}

void KVScriptNoteMgr::FillDeferredNoteTable() {
    if (!mTableDeferred) return;
    // Notes read since are listed first, as a rebuild lists them (which makes the table too).
    ListReadNotes();
    if (mTableDeferred && CanNumberNotes()) FillNoteTable();
}

void KVScriptNoteMgr::FinishRebuild() {
    if (!mPosted) {
        KVScript* script = mText->GetScript();
        if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
            centre->PostNotification(kAllNoteDataUpdated, script ? script->GetSubjectSender() : nullptr);
    }
    mChanged = false;
    mPosted = true;
}

void KVScriptNoteMgr::FillNoteTable() {
    mTableDeferred = false;
    KVSPParagraphDataMgr* runs = mText->GetParagraphDataMgr();
    // The first note under each id counts; the others of that id stay unnumbered.
    std::map<std::int32_t, KVScriptNote*> byID;
    for (const auto& note : mNotes) {
        note->number = -1;
        note->page.clear();
        note->scene.clear();
        byID.emplace(note->id, note.get());
    }
    std::int32_t number = 1;
    // The runs come in text order: each scene lookup walks back at most to the one before, so a
    // rebuild walks the text once however far apart the headings are.
    SceneWalk walk;
    walk.paragraphs = KVElementParagraphs::IfKept(*mText);
    for (const KVSPParagraphRun& run : runs->GetRuns()) {
        const std::vector<int> ids = run.GetScriptNoteIDs();
        if (ids.empty()) continue;
        const int start = run.GetRange().start;
        std::optional<std::string> page;
        std::optional<std::string> scene;
        for (const int id : ids) {
            const auto found = byID.find(id);
            if (found == byID.end() || found->second->number != -1) continue;
            if (!page) {
                page = mText->GetPageLabelAt(KVRangeSpec(start), KVFolioText::PageLayout::kAsLaidOut)
                           .ToStdString();
                scene = SceneLabelOf(start, walk);
            }
            KVScriptNote& note = *found->second;
            note.number = number++;
            note.page = *page;
            note.scene = *scene;
        }
    }
}

// ---- Types ---------------------------------------------------------------------------------

void KVScriptNoteMgr::AddNoteType(const std::string& type) {
    if (type.empty() || std::find(mNoteTypes.begin(), mNoteTypes.end(), type) != mNoteTypes.end()) return;
    mNoteTypes.push_back(type);
}

void KVScriptNoteMgr::RemoveNoteType(const std::string& type) {
    std::erase(mNoteTypes, type);
}

// ---- Finding -------------------------------------------------------------------------------

int KVScriptNoteMgr::LocateNoteParagraph(const KVScriptNote& note) const {
    if (!mText->GetParagraphDataMgr()) return -1;
    // A note still to be listed is in the paragraph it was read for.
    for (const UnlistedNote& unlisted : mUnlisted) {
        if (unlisted.note != &note) continue;
        const bool inText = unlisted.paragraph >= 0 && unlisted.paragraph <= mText->GetTextLength();
        return inText ? mText->GetParagraphRange(unlisted.paragraph).start : -1;
    }
    const KVSPParagraphRun* run = FindAnchorRun(note);
    return run ? run->GetRange().start : -1;
}

// ---- Renaming ------------------------------------------------------------------------------

namespace {

// The text with every whole-word match of search (ignoring case) replaced; unchanged when none.
std::string Replaced(const std::string& text, const std::string& search, const std::string& replacement) {
    KVString changed(text);
    changed.ReplaceAll(KVString(search), KVString(replacement), true, true);
    return changed.ToStdString();
}

}  // namespace

int KVScriptNoteMgr::ReplaceTextInNotes(const std::string& search, const std::string& replacement) {
    if (search.empty()) return 0;
    int changed = 0;
    for (KVScriptNote* note : GetNotesInIDOrder()) {
        const std::string name = Replaced(note->name, search, replacement);
        const std::string type = Replaced(note->type, search, replacement);
        const std::string text = Replaced(note->text, search, replacement);
        if (name == note->name && type == note->type && text == note->text) continue;
        if (name != note->name) note->SetName(name);
        if (type != note->type) {
            note->SetType(type);
            AddNoteType(type);
        }
        if (text != note->text) {
            note->Touch();
            note->ReplaceTextKeepingFormats(text);
        }
        ++changed;
    }
    if (changed > 0) PostDataUpdated();
    return changed;
}
