/*
 * Edits a text's actors and character casting in place, keeping copies from construction for
 * comparison and undo. The narrator's actor and the elements to be read stay in the dialog until
 * Accept writes them into the voice preferences. Rows are indexes into the live lists, whereas
 * characters and the narrator refer to actors by name, so the methods convert between the two.
 * HasChanges compares the text with the copies, and so sees narrator and element edits only after
 * Accept.
 */
#include "dialogs/Voices/KVAssignVoicesDialog.h"

#include <algorithm>

#include "Common/Document/KVDocument.h"
#include "Common/Notify/KVNotificationCenter.h"
#include "Common/Speech/KVTextToSpeechEngine.h"
#include "Common/Strings/KVString.h"
#include "script/Aids/KVSmartTypeListWrites.h"
#include "script/Elements/KVElement.h"
#include "script/Elements/KVElementList.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"
#include "script/Text/KVSPTextData.h"

namespace {

// The style bit of an element shown in capitals.
constexpr std::int32_t kAllCapsStyle = 0x8000;

std::string Upper(const std::string& name) {
    KVString upper(name);
    upper.ToUpper();
    return upper.ToStdString();
}

// False for -1, which the lookups answer for "no actor", and for every row of an empty list.
bool InRange(int row, std::size_t size) {
    return row >= 0 && static_cast<std::size_t>(row) < size;
}

}  // namespace

KVAssignVoicesDialog::KVAssignVoicesDialog(KVSPText& text)
    : mText(text),
      mSavedActors(text.GetTextData().GetActors()),
      mSavedCharacters(text.GetTextData().GetSmartTypeCharacters()),
      mSavedPrefs(text.GetTextData().GetVoicePrefs()) {
    KVNotificationCenter::GetInstance().PostNotification(kEditingVoices, nullptr);
    // Accept stores skipped names in capitals, so each element name is raised the same way before
    // the lookup: an element "Action" counts as skipped when the set holds "ACTION".
    const std::set<std::string>& skipped = mSavedPrefs.GetSkippedElements();
    for (const KVElement& element : text.GetElements().GetElements())
        mElements.push_back(
            {element.GetName(), element.GetDisplayName(), skipped.count(Upper(element.GetName())) == 0});
    const std::vector<std::string> actors = GetActorNames();
    const auto found = std::find(actors.begin(), actors.end(), mSavedPrefs.GetNarrator().GetActor());
    // The preferences name the narrator's actor; here the name becomes a row, or -1 when no actor
    // bears it.
    mNarratorActor = found == actors.end() ? -1 : static_cast<int>(found - actors.begin());
    if (text.GetScript())
        mCharactersInCapitals =
            (text.GetElements().GetCharacterElement().GetFontSpec().GetStyle() & kAllCapsStyle) != 0;
}

int KVAssignVoicesDialog::LevelOfSlider(double position) {
    // Only an exact stop value matches. Level 4 needs no test of its own, because every position
    // that is not one of the first four stops falls through to it.
    for (int level = 0; level < 4; ++level)
        if (position == kSliderPositions[level]) return level;
    return 4;
}

double KVAssignVoicesDialog::SliderOfLevel(int level) {
    // -1.0 stands for a level outside 0 to 4, which would otherwise index past the stops in use.
    return level >= 0 && level <= 4 ? kSliderPositions[level] : -1.0;
}

std::vector<std::string> KVAssignVoicesDialog::GetCharacterRows() const {
    std::vector<std::string> rows;
    // Capitals affect only the returned strings; the stored names keep their case, and row i is
    // always character i.
    for (const KVCharacter& character : mText.GetTextData().GetSmartTypeCharacters())
        rows.push_back(mCharactersInCapitals ? Upper(character.GetName()) : character.GetName());
    return rows;
}

std::vector<std::string> KVAssignVoicesDialog::GetActorNames() const {
    std::vector<std::string> names;
    for (const KVActor& actor : mText.GetTextData().GetActors()) names.push_back(actor.GetName());
    return names;
}

int KVAssignVoicesDialog::GetActorOfCharacter(int character) const {
    const std::vector<KVCharacter>& characters = mText.GetTextData().GetSmartTypeCharacters();
    if (!InRange(character, characters.size())) return -1;
    const std::vector<std::string> actors = GetActorNames();
    // A character whose actor was deleted, or who has none, finds no match and gets -1. The first
    // actor of the name is the one answered.
    const auto found =
        std::find(actors.begin(), actors.end(), characters[static_cast<std::size_t>(character)].GetActor());
    return found == actors.end() ? -1 : static_cast<int>(found - actors.begin());
}

void KVAssignVoicesDialog::SetActorOfCharacter(int character, int actor) {
    std::vector<KVCharacter>& characters = mText.GetTextData().GetSmartTypeCharacters();
    // An actor row out of range leaves the casting as it was, so -1 does not clear it;
    // SetNarratorActor differs, taking such a row as "no narrator actor".
    if (!InRange(character, characters.size()) || !InRange(actor, mText.GetTextData().GetActors().size()))
        return;
    characters[static_cast<std::size_t>(character)].SetActor(GetActor(actor).GetName());
}

void KVAssignVoicesDialog::SetNarratorActor(int actor) {
    mNarratorActor = InRange(actor, mText.GetTextData().GetActors().size()) ? actor : -1;
}

void KVAssignVoicesDialog::SetElementRead(int row, bool read) {
    if (InRange(row, mElements.size())) mElements[static_cast<std::size_t>(row)].read = read;
}

int KVAssignVoicesDialog::GetActorCount() const {
    return static_cast<int>(mText.GetTextData().GetActors().size());
}

const KVActor& KVAssignVoicesDialog::GetActor(int row) const {
    // Throws std::out_of_range for a bad row, including -1, which the cast turns into a huge
    // index. Callers have to check the row first, unlike with the setters, which ignore a bad one.
    return mText.GetTextData().GetActors().at(static_cast<std::size_t>(row));
}

// The row in exceptRow may keep its own name; -1 exempts no row. Case counts, so "Anna" is free
// beside "ANNA", and an empty name is never free.
bool KVAssignVoicesDialog::IsFreeName(const std::string& name, int exceptRow) const {
    if (name.empty()) return false;
    const std::vector<std::string> names = GetActorNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (static_cast<int>(i) != exceptRow && names[i] == name) return false;
    return true;
}

bool KVAssignVoicesDialog::RenameActor(int row, const std::string& name) {
    std::vector<KVActor>& actors = mText.GetTextData().GetActors();
    // An unchanged name also answers false, so true means that the actor has a new name.
    if (!InRange(row, actors.size()) || name == actors[static_cast<std::size_t>(row)].GetName() ||
        !IsFreeName(name, row))
        return false;
    actors[static_cast<std::size_t>(row)].SetName(name);
    return true;
}

void KVAssignVoicesDialog::SetActorVoice(int row, const std::string& voiceId, int speedLevel,
                                         int pitchLevel) {
    std::vector<KVActor>& actors = mText.GetTextData().GetActors();
    if (!InRange(row, actors.size())) return;
    // The new spec is built from the arguments alone; nothing is read from the actor's earlier
    // one.
    actors[static_cast<std::size_t>(row)].SetVoiceSpec(
        KVVoiceSpec(std::string(), voiceId, speedLevel, pitchLevel, 0, 2));
}

int KVAssignVoicesDialog::AddActor() {
    std::vector<KVActor>& actors = mText.GetTextData().GetActors();
    // Counting starts at the number of actors, not at 1: with three actors 3 is tried first, then
    // 4 if that name is taken. In an empty list the first number is 0.
    int number = static_cast<int>(actors.size());
    while (!IsFreeName(kNewActorPrefix + std::to_string(number), -1)) ++number;
    // A new actor speaks with the first default actor's voice, or a default-built spec when there
    // are no defaults.
    const std::vector<KVActor> defaults = KVActor::MakeDefaultActors();
    actors.emplace_back(kNewActorPrefix + std::to_string(number),
                        defaults.empty() ? KVVoiceSpec() : defaults.front().GetVoiceSpec());
    return static_cast<int>(actors.size()) - 1;
}

void KVAssignVoicesDialog::DeleteActor(int row) {
    std::vector<KVActor>& actors = mText.GetTextData().GetActors();
    if (!InRange(row, actors.size())) return;
    actors.erase(actors.begin() + row);
    // Keeps the narrator on the same actor as rows move up: with the narrator at 3, deleting row 1
    // makes it 2, deleting row 3 makes it -1, and deleting row 5 changes nothing. Characters need
    // no such step, since they hold names.
    if (mNarratorActor == row)
        mNarratorActor = -1;
    else if (mNarratorActor > row)
        --mNarratorActor;
}

void KVAssignVoicesDialog::Preview(const KVVoiceSpec& voice, const std::string& name) {
    // Without a speech engine the preview does nothing, and the instance is not asked for.
    if (!KVTextToSpeechEngine::IsAvailable()) return;
    KVTextToSpeechEngine::GetInstance().Speak(kPreviewPhrase + name, voice.ToSpeechVoice(), nullptr);
}

void KVAssignVoicesDialog::Accept() {
    KVVoicePrefs& prefs = mText.GetTextData().GetVoicePrefs();
    KVCharacter narrator(KVVoicePrefs::kNarratorName);
    // Checking for 0 or more is enough, because SetNarratorActor and DeleteActor keep the row in
    // range; -1 stores an empty actor name.
    narrator.SetActor(mNarratorActor >= 0 ? GetActor(mNarratorActor).GetName() : std::string());
    prefs.SetNarrator(narrator);
    // The set is built anew from the rows, so a skipped name that belongs to no element of the
    // dialog is dropped.
    std::set<std::string> skipped;
    for (const ElementRow& row : mElements)
        if (!row.read) skipped.insert(Upper(row.name));
    prefs.SetSkippedElements(skipped);
}

namespace {

bool SameActors(const std::vector<KVActor>& a, const std::vector<KVActor>& b) {
    // Passing both end iterators makes lists of different lengths unequal without reading past the
    // shorter. Order counts, so the same actors in another order are a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const KVActor& x, const KVActor& y) {
        return x.GetName() == y.GetName() && x.GetVoiceSpec() == y.GetVoiceSpec();
    });
}

bool SameCharacter(const KVCharacter& x, const KVCharacter& y) {
    return x.GetName() == y.GetName() && x.GetActor() == y.GetActor();
}

bool SameCharacters(const std::vector<KVCharacter>& a, const std::vector<KVCharacter>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameCharacter);
}

bool SamePrefs(const KVVoicePrefs& a, const KVVoicePrefs& b) {
    return SameCharacter(a.GetNarrator(), b.GetNarrator()) &&
           a.GetSkippedElements() == b.GetSkippedElements() &&
           a.GetNarratorCharacters() == b.GetNarratorCharacters();
}

}  // namespace

bool KVAssignVoicesDialog::HasChanges() const {
    KVSPTextData& data = mText.GetTextData();
    return !SameActors(data.GetActors(), mSavedActors) ||
           !SameCharacters(data.GetSmartTypeCharacters(), mSavedCharacters) ||
           !SamePrefs(data.GetVoicePrefs(), mSavedPrefs);
}

void KVAssignVoicesDialog::MarkDocumentIfChanged() const {
    // Has to run after Accept for narrator and element edits to count, since until then the
    // preferences still equal their copy.
    if (!HasChanges()) return;
    if (KVScript* script = mText.GetScript())
        if (KVDocument* document = script->GetOwner()) document->SetModified(true);
}

void KVAssignVoicesDialog::Cancel() {
    KVSmartTypeListWrites::Note();
    KVSPTextData& data = mText.GetTextData();
    // The getters return references, so these assignments overwrite the text's own data. Actors
    // and characters go back together, which keeps the names in the casting matched to the actor
    // list. The dialog's narrator row and element rows are not reset.
    data.GetActors() = mSavedActors;
    data.GetSmartTypeCharacters() = mSavedCharacters;
    data.GetVoicePrefs() = mSavedPrefs;
}
