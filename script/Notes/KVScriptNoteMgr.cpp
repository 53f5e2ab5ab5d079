#include "script/Notes/KVScriptNoteMgr.h"

#include <algorithm>

#include <boost/date_time/posix_time/posix_time.hpp>

#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Text/KVPositionSpec.h"
#include "Common/Text/KVTextUpdateScope.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Paragraphs/KVSPParagraphRun.h"
#include "script/Text/KVSPText.h"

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
    if (KVSPParagraphRun* run = runs.GetRunAt(KVPositionSpec(position))) return run;
    runs.SetRunAt(KVSPParagraphRun(), position);
    return runs.GetRunAt(KVPositionSpec(position));
}

}  // namespace

KVScriptNoteMgr::KVScriptNoteMgr(KVSPText& text) : mText(&text) {}

KVScriptNoteMgr::~KVScriptNoteMgr() = default;

void KVScriptNoteMgr::Read(KVIStream& stream) {
    // Read apart first, so that damage further on changes nothing.
    const bool hidden = ReadBool(stream);
    const bool omittedHidden = ReadBool(stream);
    const std::int32_t count = ReadInt(stream);
    stream.CheckCount(count, kMinNoteBytes);
    std::vector<std::unique_ptr<KVScriptNote>> notes;
    notes.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) notes.push_back(ReadNote(stream));
    mNotes = std::move(notes);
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
    if (id == kNewID) return nullptr;
    const auto found =
        std::find_if(mNotes.begin(), mNotes.end(), [id](const auto& note) { return note->id == id; });
    return found == mNotes.end() ? nullptr : found->get();
}

std::vector<KVScriptNote*> KVScriptNoteMgr::GetNotesInIDOrder() const {
    std::vector<KVScriptNote*> byID;
    byID.reserve(mNotes.size());
    for (const auto& note : mNotes) byID.push_back(note.get());
    std::stable_sort(byID.begin(), byID.end(),
                     [](const KVScriptNote* a, const KVScriptNote* b) { return a->id < b->id; });
    return byID;
}

KVScriptNote* KVScriptNoteMgr::GetNoteAt(int n) {
    if (n < 0 || n >= GetNoteCount()) return nullptr;
    return GetNotesInIDOrder()[static_cast<std::size_t>(n)];
}

std::int32_t KVScriptNoteMgr::AddReadNote(const KVScriptNote& note, Anchoring anchoring) {
    auto added = std::make_unique<KVScriptNote>(note);
    added->id = MakeNewID();
    added->anchor = KVScriptNote::kNoAnchor;
    KVScriptNote& stored = *mNotes.emplace_back(std::move(added));
    if (anchoring == Anchoring::kAnchored) {
        const int length = mText->GetTextLength();
        AnchorNote(stored, mText->GetParagraphRange(length).start);
    }
    PostDataUpdated();
    return stored.id;
}

std::int32_t KVScriptNoteMgr::CreateNote(Anchoring anchoring, std::int32_t id, int position) {
    auto note = std::make_unique<KVScriptNote>();
    note->id = (id < 1 || GetNote(id)) ? MakeNewID() : id;
    note->created = boost::posix_time::microsec_clock::universal_time();
    note->modified = note->created;
    note->type = mDefaultType;
    note->color = mDefaultColor;
    KVScriptNote& added = *mNotes.emplace_back(std::move(note));
    if (anchoring == Anchoring::kAnchored) AnchorNote(added, position);
    PostDataUpdated();
    return added.id;
}

void KVScriptNoteMgr::AddNoteType(const std::string& type) {
    if (type.empty() || std::find(mNoteTypes.begin(), mNoteTypes.end(), type) != mNoteTypes.end()) return;
    mNoteTypes.push_back(type);
}

KVScriptNote* KVScriptNoteMgr::GetFirstNote() {
    const std::vector<KVScriptNote*> notes = GetNotesInIDOrder();
    return notes.empty() ? nullptr : notes.front();
}

void KVScriptNoteMgr::DeleteNote(KVScriptNote& note) {
    UnanchorNote(note);
    std::erase_if(mNotes, [&note](const auto& kept) { return kept.get() == &note; });
    PostDataUpdated();
}

bool KVScriptNoteMgr::AnchorNote(KVScriptNote& note, int position) {
    KVSPParagraphRun* run = RunOfParagraphAt(*mText, position);
    if (!run) return false;
    if (note.IsAnchored()) UnanchorNote(note);
    if (note.id < 1) note.id = MakeNewID();
    run->AddScriptNoteID(note.id);
    note.anchor = run->GetRange().start;
    return true;
}

void KVScriptNoteMgr::UnanchorNote(KVScriptNote& note) {
    if (!note.IsAnchored()) return;
    KVTextUpdateScope update(*mText, true);
    if (KVSPParagraphRun* run = FindAnchorRun(note)) run->RemoveScriptNoteID(note.id);
    note.anchor = KVScriptNote::kNoAnchor;
}

int KVScriptNoteMgr::GetNoteAnchor(std::int32_t id) {
    KVScriptNote* note = GetNote(id);
    if (!note || !note->IsAnchored()) return KVScriptNote::kNoAnchor;
    if (const KVSPParagraphRun* run = FindAnchorRun(*note)) note->anchor = run->GetRange().start;
    return note->anchor;
}

void KVScriptNoteMgr::RebuildAnchors() {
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

KVScriptNoteMgr::NoteCopies KVScriptNoteMgr::GetNoteCopies() const {
    NoteCopies notes;
    notes.reserve(mNotes.size());
    for (const auto& note : mNotes) notes.push_back(*note);
    return notes;
}

void KVScriptNoteMgr::SetNoteCopies(const NoteCopies& notes) {
    std::vector<std::unique_ptr<KVScriptNote>> copies;
    copies.reserve(notes.size());
    for (const KVScriptNote& note : notes) copies.push_back(std::make_unique<KVScriptNote>(note));
    mNotes = std::move(copies);
    PostDataUpdated();
}

std::int32_t KVScriptNoteMgr::MakeNewID() const {
    std::int32_t highest = 0;
    for (const auto& note : mNotes) highest = std::max(highest, note->id);
    return highest + 1;
}

void KVScriptNoteMgr::PostDataUpdated() {
    if (KVNotificationCenter* centre = KVNotificationCenter::TryGetInstance())
        centre->PostNotification(kNoteDataUpdated, this);
}
