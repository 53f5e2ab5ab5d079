#include "script/Paragraphs/KVSPParagraphRun.h"

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Common/Document/KVUserDataCollection.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVLengthPrefixed.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/UI/KVClipboardType.h"

namespace {

// Format versions before this one hold the fields in a fixed order.
constexpr std::int32_t kFirstStructuredVersion = 10;

// A legacy member holds at least a name count, the speaking flag and an arc count.
constexpr int kLegacyMemberMinimumSize = 4 + 2 + 4;

// The sub-fields of a cast member in the structured record.
enum CastMemberTag : std::int32_t { kNameTag = 0, kArcTag = 1, kSpeakingTag = 2, kTagCount = 3 };

// An int32 count that must be there and fit `unitSize` bytes per unit in what is left to read.
std::int32_t ReadCheckedCount(KVIStream& stream, int unitSize) {
    std::int32_t count = 0;
    if (!stream.ReadCount(count)) KVIStream::ThrowCorrupted();
    stream.CheckCount(count, unitSize);
    return count;
}

// A summary or arc text in the default format of attributed strings.
KVAttributedString MakeAttributed(const std::string& text) {
    KVAttributedString attributed;
    const KVFontDesc font = attributed.GetRuns().front().font;
    attributed.Clear();
    attributed.Append(text, font);
    return attributed;
}

}  // namespace

struct KVSPParagraphRun::Field {
    std::int32_t id;
    std::function<void(KVSPParagraphRun&, KVIStream&)> read;
    std::function<void(const KVSPParagraphRun&, KVOStream&)> write;
};

KVSPParagraphRun::KVSPParagraphRun() : mUUID(KVUUID::Generate()), mUserData(KVUserDataCollection::Create()) {
    SetStreamID(GetRecordID());
}

KVSPParagraphRun::KVSPParagraphRun(const KVGenericRange<int>& range, const std::string& sceneNumber,
                                   const std::string& label, const std::string& bookmark,
                                   std::int32_t legacyValue, const std::string& summaryText,
                                   const KVUUID& uuid, const KVAttributedString& summary)
    : mSceneNumber(sceneNumber),
      mLabel(label),
      mSummaryText(summaryText),
      mBookmark(bookmark),
      mLegacyValue(legacyValue),
      mUUID(uuid),
      mSummary(summary),
      mUserData(KVUserDataCollection::Create()) {
    SetRange(range);
    SetStreamID(GetRecordID());
}

std::int32_t KVSPParagraphRun::GetRecordID() {
    static const std::int32_t id = KVClipboardType(KVString("pCPY")).GetTypeCode();
    return id;
}

void KVSPParagraphRun::Assign(const KVAbstractParagraphRun& other) {
    Assign(dynamic_cast<const KVSPParagraphRun&>(other));
}

void KVSPParagraphRun::Assign(const KVSPParagraphRun& other) {
    if (&other == this) return;
    const bool upToDate = mCastListUpToDate;
    const int hovered = mHoveredControl;
    *this = other;
    mCastListUpToDate = upToDate;
    mHoveredControl = hovered;
}

void KVSPParagraphRun::OnEdit(int delta, int offset) {
    MoveUserDataAnchors(*mUserData, delta, offset);
}

void KVSPParagraphRun::DetachUserData() {
    std::shared_ptr<KVUserDataCollection> own = KVUserDataCollection::Create();
    for (const std::string& name : mUserData->GetNames()) own->SetValue(name, mUserData->GetValue(name));
    mUserData = std::move(own);
}

void KVSPParagraphRun::SetSummary(const KVAttributedString& summary) {
    mSummary = summary;
    mSummaryText = summary.GetText();
}

void KVSPParagraphRun::SetSummaryText(const std::string& text) {
    SetSummary(MakeAttributed(text));
}

void KVSPParagraphRun::SetNamedCast(std::shared_ptr<const KVNamedCast> named) {
    mCastList = KVCastMemberList();
    mNamedCast = named && !named->names.empty() ? std::move(named) : nullptr;
}

const KVCastMemberList& KVSPParagraphRun::Cast() const {
    if (mNamedCast) mCastList = std::exchange(mNamedCast, nullptr)->MakeList();
    return mCastList;
}

void KVSPParagraphRun::AddCastMember(const std::string& name, const KVAttributedString& arc, bool speaking) {
    CastForEdit().Add(name, arc, speaking);
}

KVAttributedString KVSPParagraphRun::GetCastMemberArc(const std::string& name) const {
    KVString key(KVCastMemberList::ToUpperName(name));
    key.Trim(KVString("\t\r "));
    const KVCastMemberList& cast = Cast();
    const int index = cast.Find(key.StdString());
    if (index < 0) return MakeAttributed("");
    return cast.GetMembers()[static_cast<std::size_t>(index)].arc;
}

void KVSPParagraphRun::SetCastMemberArc(const std::string& name, const KVAttributedString& arc) {
    CastForEdit().SetArc(name, arc);
}

void KVSPParagraphRun::RemoveCastMember(const std::string& name) {
    CastForEdit().RemoveNonSpeaking(name);
}

void KVSPParagraphRun::RenameCastMember(const std::string& oldName, const std::string& newName) {
    KVCastMemberList& cast = CastForEdit();
    const int index = cast.Find(oldName);
    if (index < 0) return;
    const KVCastMember member = cast.GetMembers()[static_cast<std::size_t>(index)];
    cast.Rename(static_cast<std::size_t>(index), newName, member.arc, member.speaking);
}

KVCastMemberList KVSPParagraphRun::GetNonSpeakingCastList() const {
    KVCastMemberList silent;
    for (const KVCastMember& member : Cast().GetMembers()) {
        if (!member.speaking) silent.Add(member.name, member.arc, false);
    }
    return silent;
}

void KVSPParagraphRun::RemoveScriptNoteID(int id) {
    std::erase(mScriptNoteIDs, id);
}

void KVSPParagraphRun::SetCurrentAlt(int index) {
    const int count = static_cast<int>(mAltIDs.size());
    mCurrentAlt = std::max(index, 0);
    if (count > 0) mCurrentAlt = std::min(mCurrentAlt, count);
}

bool KVSPParagraphRun::HasNoTexts() const {
    return mSceneNumber.empty() && mLabel.empty() && mBookmark.empty() && mSummaryText.empty() &&
           mTitle.empty() && mSummary.IsEmpty();
}

bool KVSPParagraphRun::HasNoAlternates() const {
    return mAltIDs.empty() && mCurrentAlt == 0;
}

bool KVSPParagraphRun::IsEmpty() const {
    // Names waiting to be made into the cast make a cast of one member at least.
    return HasNoTexts() && mColor == KVColor::None && !mNamedCast && mCastList.IsEmpty() &&
           mScriptNoteIDs.empty() && mUserData->GetCount() == 0 && HasNoAlternates() &&
           !mSubordinateTo.IsSet() && !mContinuedMark;
}

// ---- stream form ---------------------------------------------------------------------------

void KVSPParagraphRun::Read(KVIStream& stream) {
    NoteShownFieldsChanged();
    if (stream.GetVersion() >= kFirstStructuredVersion)
        KVStructuredStream::Read(stream);
    else
        ReadLegacy(stream);
}

const std::vector<KVSPParagraphRun::Field>& KVSPParagraphRun::GetFields() {
    const auto text = [](std::int32_t id, std::string KVSPParagraphRun::*member) {
        return Field{id, [member](KVSPParagraphRun& run, KVIStream& stream) { stream >> run.*member; },
                     [member](const KVSPParagraphRun& run, KVOStream& stream) { stream << run.*member; }};
    };
    const auto integer = [](std::int32_t id, std::int32_t KVSPParagraphRun::*member) {
        return Field{id, [member](KVSPParagraphRun& run, KVIStream& stream) { stream >> run.*member; },
                     [member](const KVSPParagraphRun& run, KVOStream& stream) { stream << run.*member; }};
    };
    static const std::vector<Field> fields = {
        {0,
         [](KVSPParagraphRun& run, KVIStream& stream) {
             KVGenericRange<int> range = run.GetRange();
             stream.ReadPair(range);
             run.SetRange(range);
         },
         [](const KVSPParagraphRun& run, KVOStream& stream) { stream.WritePair(run.GetRange()); }},
        text(1, &KVSPParagraphRun::mSceneNumber),
        text(2, &KVSPParagraphRun::mLabel),
        text(3, &KVSPParagraphRun::mBookmark),
        integer(4, &KVSPParagraphRun::mLegacyValue),
        text(5, &KVSPParagraphRun::mSummaryText),
        text(6, &KVSPParagraphRun::mTitle),
        {7,
         [](KVSPParagraphRun& run, KVIStream& stream) {
             KVColor color = KVColor::None;
             stream >> color;
             run.mColor = color;
         },
         [](const KVSPParagraphRun& run, KVOStream& stream) { stream << run.mColor; }},
        // Stored as read: the alternate ids are not part of the record, so there is nothing to clamp to.
        integer(9, &KVSPParagraphRun::mCurrentAlt),
        {8, [](KVSPParagraphRun& run, KVIStream& stream) { run.ReadCastList(stream); },
         [](const KVSPParagraphRun& run, KVOStream& stream) { run.WriteCastList(stream); }},
        {10, [](KVSPParagraphRun& run, KVIStream& stream) { stream.ReadObject(*run.mUserData); },
         [](const KVSPParagraphRun& run, KVOStream& stream) { stream.WriteObject(*run.mUserData); }},
        {11,
         [](KVSPParagraphRun& run, KVIStream& stream) {
             KVAttributedString summary = run.mSummary;
             stream.ReadObject(summary);
             run.SetSummary(summary);
         },
         [](const KVSPParagraphRun& run, KVOStream& stream) {
             KVAttributedString summary = run.mSummary;
             stream.WriteObject(summary);
         }},
    };
    return fields;
}

// Readers are matched to the record's fields by id, whatever their order in the list.
KVStructuredStream::ReadFunctors KVSPParagraphRun::GetReadFunctors() {
    // Whatever the readers set counts as changed.
    NoteShownFieldsChanged();
    ReadFunctors readers;
    for (const Field& field : GetFields()) {
        readers.emplace_back(field.id, [this, &field](KVIStream& stream) { field.read(*this, stream); });
    }
    return readers;
}

KVStructuredStream::WriteFunctors KVSPParagraphRun::GetWriteFunctors() const {
    WriteFunctors writers;
    for (const Field& field : GetFields()) {
        writers.emplace_back(field.id, [this, &field](KVOStream& stream) { field.write(*this, stream); });
    }
    return writers;
}

// The member count, then per member its sub-field count and the tagged sub-fields, each with its
// byte length. Every count and length must fit in the field; a sub-field of a tag this version
// does not know (a later version's) is passed over by its length.
void KVSPParagraphRun::ReadCastList(KVIStream& stream) {
    const std::int32_t count = ReadCheckedCount(stream, 4);
    for (std::int32_t i = 0; i < count; ++i) {
        KVCastMember member{"", MakeAttributed(""), false};
        const std::int32_t subFields = ReadCheckedCount(stream, 2 * 4);
        for (std::int32_t j = 0; j < subFields; ++j) {
            std::int32_t tag = -1;
            stream >> tag;
            const std::int32_t length = ReadCheckedCount(stream, 1);
            if (tag == kNameTag)
                stream >> member.name;
            else if (tag == kArcTag)
                stream.ReadObject(member.arc);
            else if (tag == kSpeakingTag)
                stream >> member.speaking;
            else
                stream.SetPosition(stream.GetPosition() + length);
        }
        AddCastMember(member.name, member.arc, member.speaking);
    }
}

void KVSPParagraphRun::WriteCastList(KVOStream& stream) const {
    const std::vector<KVCastMember>& members = Cast().GetMembers();
    stream << static_cast<std::int32_t>(members.size());
    for (KVCastMember member : members) {
        stream << std::int32_t{kTagCount};
        for (const std::int32_t tag : {kNameTag, kArcTag, kSpeakingTag}) {
            stream << tag;
            KVWriteLengthPrefixed(stream, [&] {
                if (tag == kNameTag)
                    stream << member.name;
                else if (tag == kArcTag)
                    stream.WriteObject(member.arc);
                else
                    stream << member.speaking;
            });
        }
    }
}

// Range, scene number, label, bookmark, legacy value, summary text, title, colour index, then
// cast members to the end of the record. The summary keeps its value.
void KVSPParagraphRun::ReadLegacy(KVIStream& stream) {
    KVGenericRange<int> range = GetRange();
    stream.ReadPair(range);
    stream >> mSceneNumber >> mLabel >> mBookmark >> mLegacyValue >> mSummaryText >> mTitle;
    std::int32_t colorIndex = 0;
    stream >> colorIndex;
    // "None" and indices outside the menu both mean the scene has no colour.
    // The legacy index counts the colour menu's colours.
    const std::vector<KVColor>& menu = KVColor::GetMenuColors();
    const bool named = colorIndex >= 0 && colorIndex < static_cast<std::int32_t>(menu.size());
    mColor = named ? menu[static_cast<std::size_t>(colorIndex)] : KVColor::None;
    SetRange(range);
    ReadLegacyCastMembers(stream);
}

// A member is its name, speaking flag and arc text; a member cut short is damage.
void KVSPParagraphRun::ReadLegacyCastMembers(KVIStream& stream) {
    while (stream.CanRead()) {
        const int start = stream.GetPosition();
        std::string name;
        bool speaking = false;
        std::string arc;
        stream >> name >> speaking >> arc;
        if (stream.GetPosition() - start < kLegacyMemberMinimumSize) KVIStream::ThrowCorrupted();
        AddCastMember(name, MakeAttributed(arc), speaking);
    }
}
