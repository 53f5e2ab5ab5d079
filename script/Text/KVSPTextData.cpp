#include "script/Text/KVSPTextData.h"

#include <algorithm>
#include <utility>

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Streams/KVStreamObjectVector.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Paged/KVHeaderMgr.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Characters/KVParagraphSpeakers.h"
#include "script/Characters/KVSceneSpeakersMemo.h"
#include "script/Elements/KVElementList.h"
#include "script/Elements/KVElementParagraphsMemo.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Pages/KVMoreContinued.h"
#include "script/Paragraphs/KVSPParagraphDataMgr.h"
#include "script/Revisions/KVDeletionMgr.h"
#include "script/Revisions/KVRevisionUtils.h"
#include "script/Script/KVScript.h"
#include "script/Tags/KVTagNumbersMemo.h"
#include "script/Text/KVSPTextParts.h"

namespace {

// A four-character code packed big-endian, first character in the high byte.
constexpr std::int32_t FourCC(const char (&code)[5]) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                                     (static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])));
}

constexpr std::int32_t kElementsID = FourCC("eLEM");
constexpr std::int32_t kCharactersID = FourCC("sTCH");
constexpr std::int32_t kExtensionsID = FourCC("sTCE");
constexpr std::int32_t kTransitionsID = FourCC("sTTR");
constexpr std::int32_t kSceneIntrosID = FourCC("sTSI");
constexpr std::int32_t kTimesOfDayID = FourCC("sTST");
constexpr std::int32_t kMacrosID = FourCC("mCRO");
constexpr std::int32_t kRevisionsID = FourCC("rVIS");
constexpr std::int32_t kScriptNotesID = FourCC("sNTE");
constexpr std::int32_t kActorsID = FourCC("aCTR");

template <class T>
void WriteVector(KVOStream& stream, std::vector<T>& values,
                 std::int32_t streamID = KVStreamObject::kNoStreamID) {
    KVStreamObjectVector<T> record(values);
    record.SetStreamID(streamID);
    stream.WriteObject(record);
}

// Reads into a copy, so that a vector the record fails in keeps its elements.
template <class T>
void ReadVector(KVIStream& stream, std::vector<T>& values) {
    std::vector<T> read = values;
    KVStreamObjectVector<T> record(read);
    stream.ReadObject(record);
    values = std::move(read);
}

void WriteObject(KVOStream& stream, KVStreamObject& object, std::int32_t streamID) {
    object.SetStreamID(streamID);
    stream.WriteObject(object);
}

// Stands in for an object reached through the owner text (its runs, its script's objects) when
// there is none: it writes a default record and takes in what is read.
template <class T>
T& ObjectOrStandIn(T* object, std::unique_ptr<T>& scratch) {
    if (object) return *object;
    scratch = std::make_unique<T>();
    return *scratch;
}

KVScript* ScriptOf(KVSPText* text) {
    return text ? KVSPTextParts::Of(*text).GetScript() : nullptr;
}

std::vector<KVElement>* ElementsOf(KVScript* script) {
    return script ? &script->GetElements().GetElements() : nullptr;
}

KVMoreContinued* MoreContinuedOf(KVScript* script) {
    return script ? &script->GetMoreContinued() : nullptr;
}

KVDeletionMgr* DeletionMgrOf(KVScript* script) {
    return script ? &script->GetDeletionMgr() : nullptr;
}

KVSPParagraphDataMgr* ParagraphDataOf(KVSPText* text) {
    return text ? KVSPTextParts::Of(*text).GetParagraphDataMgr() : nullptr;
}

}  // namespace

KVSPTextData::KVSPTextData(KVSPText* owner)
    : mSceneNumberMgr(KVSceneNumberMgr::Create(KVSceneNumberMgr::kLettersAfter, owner)), mOwner(owner) {
    mLockedPages.SetText(owner);
}

KVSPTextData::~KVSPTextData() {
    ReleaseOwnedNoteMgr();
}

KVElementParagraphsMemo& KVSPTextData::GetElementParagraphsMemo() {
    if (!mElementParagraphsMemo) mElementParagraphsMemo = std::make_unique<KVElementParagraphsMemo>();
    return *mElementParagraphsMemo;
}

KVSceneSpeakersMemo& KVSPTextData::GetSpeakersMemo() {
    if (!mSpeakersMemo) mSpeakersMemo = std::make_unique<KVSceneSpeakersMemo>();
    return *mSpeakersMemo;
}

KVTagNumbersMemo& KVSPTextData::GetTagNumbersMemo() {
    if (!mTagNumbersMemo) mTagNumbersMemo = std::make_unique<KVTagNumbersMemo>();
    return *mTagNumbersMemo;
}

void KVSPTextData::FollowEdit(int position, int delta) {
    if (mSpeakersMemo && mOwner) mSpeakersMemo->FollowEdit(*mOwner, position, delta);
    if (mTagNumbersMemo && mOwner) mTagNumbersMemo->FollowEdit(*mOwner, position, delta);
}

KVRevisionUtils::PageAnswer& KVSPTextData::GetPageAnswer() {
    if (!mPageAnswer) mPageAnswer = std::make_unique<KVRevisionUtils::PageAnswer>();
    return *mPageAnswer;
}

KVParagraphSpeakers& KVSPTextData::GetParagraphSpeakers() {
    if (!mParagraphSpeakers) mParagraphSpeakers = std::make_unique<KVParagraphSpeakers>();
    return *mParagraphSpeakers;
}

KVSPTextData& KVSPTextData::Of(KVSPText& text) {
    return KVSPTextParts::Of(text).GetTextData();
}

// ---- Scene numbers ---------------------------------------------------------------------------

void KVSPTextData::SetSceneNumberMgr(std::unique_ptr<KVSceneNumberMgr> manager) {
    mSceneNumberMgr = std::move(manager);
}

void KVSPTextData::SetSceneNumberingScheme(int scheme) {
    if (!mSceneNumberMgr) {
        mSceneNumberMgr = KVSceneNumberMgr::Create(scheme, mOwner);
        return;
    }
    mSceneNumberMgr->SetNumberingScheme(scheme);
}

int KVSPTextData::GetSceneNumberingScheme() const {
    return mSceneNumberMgr ? mSceneNumberMgr->GetNumberingScheme() : KVSceneNumberMgr::kLettersAfter;
}

// ---- Script notes ----------------------------------------------------------------------------

void KVSPTextData::SetScriptNoteMgr(KVScriptNoteMgr* manager) {
    // Deleting the current manager and then keeping it would leave a dangling pointer.
    if (manager == mScriptNoteMgr) return;
    ReleaseOwnedNoteMgr();
    mScriptNoteMgr = manager;
    mNoteMgrBorrowed = true;
}

void KVSPTextData::AdoptScriptNoteMgr(std::unique_ptr<KVScriptNoteMgr> manager) {
    ReleaseOwnedNoteMgr();
    mScriptNoteMgr = manager.release();
    mNoteMgrBorrowed = false;
}

void KVSPTextData::ReleaseOwnedNoteMgr() {
    if (!mNoteMgrBorrowed) delete mScriptNoteMgr;
    mScriptNoteMgr = nullptr;
}

// ---- Character highlights --------------------------------------------------------------------

namespace {

bool IsAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsSameNameBeyondAscii(const std::string& a, const std::string& b) {
    return KVString(a).EqualsNoCase(KVString(b));
}

// Whether two character names are one, letter case ignored, as KVString::EqualsNoCase has it.
// Drawing asks for every run of a highlighted script, so names of ASCII alone (cues as writers
// type them) are compared in place, without making strings of them: names of one length byte by
// byte up to the first byte beyond ASCII; names of two lengths are one only through the case
// folding of a letter beyond ASCII (a long s is an s).
bool IsSameName(const std::string& a, bool aIsAscii, const std::string& b) {
    if (a.size() != b.size()) return (!aIsAscii || !IsAscii(b)) && IsSameNameBeyondAscii(a, b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (static_cast<unsigned char>(a[i] | b[i]) >= 0x80) return IsSameNameBeyondAscii(a, b);
        if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
    }
    return true;
}

}  // namespace

KVCharacterHighlight& KVSPTextData::FindCharacterHighlight(const std::string& name) {
    const bool ascii = IsAscii(name);
    for (KVCharacterHighlight& highlight : mCharacterHighlights)
        if (IsSameName(name, ascii, highlight.name)) return highlight;
    mCharacterHighlights.push_back({name, false, KVColor::White});
    return mCharacterHighlights.back();
}

KVCharacterHighlight KVSPTextData::LookUpCharacterHighlight(const std::string& name) const {
    const bool ascii = IsAscii(name);
    for (const KVCharacterHighlight& highlight : mCharacterHighlights)
        if (IsSameName(name, ascii, highlight.name)) return highlight;
    return {name, false, KVColor::White};
}

// ---- Record ----------------------------------------------------------------------------------

void KVSPTextData::Write(KVOStream& stream) {
    WriteTextItems(stream);
    WriteSmartTypeLists(stream);
    WriteSwitchesAndManagers(stream);
    WriteSettings(stream);
}

void KVSPTextData::Read(KVIStream& stream) {
    ReadTextItems(stream);
    ReadSmartTypeLists(stream);
    ReadSwitchesAndManagers(stream);
    ReadSettings(stream);
}

// The paragraph runs (without the runs that carry no data), the script's element definitions
// and the string set.
void KVSPTextData::WriteTextItems(KVOStream& stream) {
    std::unique_ptr<KVSPParagraphDataMgr> noRuns;
    stream.WriteObject(ObjectOrStandIn(ParagraphDataOf(mOwner), noRuns));
    std::unique_ptr<std::vector<KVElement>> noElements;
    WriteVector(stream, ObjectOrStandIn(ElementsOf(ScriptOf(mOwner)), noElements), kElementsID);
    stream.WriteObject(mStringSet);
}

void KVSPTextData::ReadTextItems(KVIStream& stream) {
    std::unique_ptr<KVSPParagraphDataMgr> discardedRuns;
    stream.ReadObject(ObjectOrStandIn(ParagraphDataOf(mOwner), discardedRuns));
    ReadElements(stream);
    stream.ReadObject(mStringSet);
}

// A list from a file may lack the elements the program falls back on: they are added, with engine
// styles of their own. The list is replaced as a whole, so that no index cached from the old list
// survives; paragraphs whose style no element has keep it and answer no element.
void KVSPTextData::ReadElements(KVIStream& stream) {
    KVScript* script = ScriptOf(mOwner);
    std::vector<KVElement> elements;
    if (script) elements = script->GetElements().GetElements();
    ReadVector(stream, elements);
    if (!script) return;
    KVElementList list(std::move(elements));
    KVScript::AddMissingStandardElements(list);
    script->GetElements() = std::move(list);
    script->DefineElementStyles(KVScript::Restyle::kNo);
}

// Not in their declared order: characters, extensions, transitions, scene intros, locations,
// times of day; then the macros.
void KVSPTextData::WriteSmartTypeLists(KVOStream& stream) {
    WriteVector(stream, mCharacters, kCharactersID);
    WriteVector(stream, mExtensions, kExtensionsID);
    WriteVector(stream, mTransitions, kTransitionsID);
    WriteVector(stream, mSceneIntros, kSceneIntrosID);
    WriteVector(stream, mLocations);
    WriteVector(stream, mTimesOfDay, kTimesOfDayID);
    WriteVector(stream, mMacros, kMacrosID);
}

void KVSPTextData::ReadSmartTypeLists(KVIStream& stream) {
    KVSmartTypeListWrites::Note();
    ReadVector(stream, mCharacters);
    ReadVector(stream, mExtensions);
    ReadVector(stream, mTransitions);
    ReadVector(stream, mSceneIntros);
    ReadVector(stream, mLocations);
    ReadVector(stream, mTimesOfDay);
    ReadVector(stream, mMacros);
}

// A default header manager and a false bool hold places older readers expect; the text's own
// headers are kept with the paged text. Then the switches, revisions, locked pages, notes and
// the script's MORE/CONTINUED settings and deleted-text runs.
void KVSPTextData::WriteSwitchesAndManagers(KVOStream& stream) {
    if (!mHeaderPlaceHolder) mHeaderPlaceHolder = std::make_unique<KVHeaderMgr>();
    stream.WriteObject(*mHeaderPlaceHolder);
    stream << false << mFirstSwitch << mBreakAtSentences << mSecondSwitch;
    WriteObject(stream, mRevisions, kRevisionsID);
    stream.WriteObject(mLockedPages);
    KVNullStreamObject noNotes;
    WriteObject(stream, mScriptNoteMgr ? static_cast<KVStreamObject&>(*mScriptNoteMgr) : noNotes,
                kScriptNotesID);
    KVScript* script = ScriptOf(mOwner);
    std::unique_ptr<KVMoreContinued> defaultMarks;
    stream.WriteObject(ObjectOrStandIn(MoreContinuedOf(script), defaultMarks));
    std::unique_ptr<KVDeletionMgr> noDeletions;
    stream.WriteObject(ObjectOrStandIn(DeletionMgrOf(script), noDeletions));
}

// The placeholder header manager's record is passed over unread: nothing keeps what it holds.
void KVSPTextData::ReadSwitchesAndManagers(KVIStream& stream) {
    KVNullStreamObject placeHolder;
    stream.ReadObject(placeHolder);
    bool discarded = false;
    stream >> discarded >> mFirstSwitch >> mBreakAtSentences >> mSecondSwitch;
    stream.ReadObject(mRevisions);
    stream.ReadObject(mLockedPages);
    KVNullStreamObject noNotes;
    stream.ReadObject(mScriptNoteMgr ? static_cast<KVStreamObject&>(*mScriptNoteMgr) : noNotes);
    KVScript* script = ScriptOf(mOwner);
    std::unique_ptr<KVMoreContinued> discardedMarks;
    stream.ReadObject(ObjectOrStandIn(MoreContinuedOf(script), discardedMarks));
    std::unique_ptr<KVDeletionMgr> discardedDeletions;
    stream.ReadObject(ObjectOrStandIn(DeletionMgrOf(script), discardedDeletions));
}

void KVSPTextData::SetActors(std::vector<KVActor> actors) {
    mDefaultActorsPending = false;
    mActors = std::move(actors);
}

void KVSPTextData::MakeDefaultActors() {
    mDefaultActorsPending = false;
    mActors = KVActor::MakeDefaultActors();
}

// Dual dialogues, speech, index cards, scene numbers, cast list, separators, named colours and
// alternates.
void KVSPTextData::WriteSettings(KVOStream& stream) {
    WriteVector(stream, mDualDialogues);
    WriteVector(stream, GetActors(), kActorsID);
    stream.WriteObject(mVoicePrefs);
    stream.WriteObject(mIndexCardPrefs);
    std::unique_ptr<KVSceneNumberMgr> defaultNumbers;
    if (!mSceneNumberMgr) defaultNumbers = std::make_unique<KVSceneNumberMgr>(mOwner);
    stream.WriteObject(mSceneNumberMgr ? *mSceneNumberMgr : *defaultNumbers);
    stream << mCastListSwitch << mCastListElementName << mThirdSwitch << mSceneIntroSeparator
           << mTimeOfDaySeparator;
    WriteVector(stream, mNamedColors);
    stream.WriteObject(mAlternates);
}

void KVSPTextData::ReadSettings(KVIStream& stream) {
    ReadVector(stream, mDualDialogues);
    mDefaultActorsPending = false;
    ReadVector(stream, mActors);
    stream.ReadObject(mVoicePrefs);
    stream.ReadObject(mIndexCardPrefs);
    KVSceneNumberMgr discardedNumbers(mOwner);
    stream.ReadObject(mSceneNumberMgr ? *mSceneNumberMgr : discardedNumbers);
    stream >> mCastListSwitch >> mCastListElementName >> mThirdSwitch >> mSceneIntroSeparator >>
        mTimeOfDaySeparator;
    ReadVector(stream, mNamedColors);
    stream.ReadObject(mAlternates);
}
