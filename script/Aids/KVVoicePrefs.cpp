/*
 * Keeps the narrator and two sets of names, which the setters fold to upper case so that a lookup
 * folds only its argument. The record goes through a temporary KVSet, where an inactive member
 * stands for a skipped element, and the narrator follows it in both directions.
 */
#include "script/Aids/KVVoicePrefs.h"

#include "Common/Core/KVSet.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"

namespace {

std::string Upper(const std::string& name) {
    KVString upper(name);
    upper.ToUpper();
    return upper.ToStdString();
}

std::set<std::string> UpperNames(const std::set<std::string>& names) {
    std::set<std::string> upper;
    for (const std::string& name : names) upper.insert(Upper(name));
    return upper;
}

}  // namespace

void KVVoicePrefs::SetSkippedElements(const std::set<std::string>& names) {
    mSkipped = UpperNames(names);
}

void KVVoicePrefs::SetNarratorCharacters(const std::set<std::string>& names) {
    mNarratorCharacters = UpperNames(names);
}

bool KVVoicePrefs::IsReadByNarrator(const std::string& character) const {
    // The empty test spares the folding when no character is assigned to the narrator.
    return !mNarratorCharacters.empty() && mNarratorCharacters.contains(Upper(character));
}

void KVVoicePrefs::Read(KVIStream& stream) {
    KVSet set;
    set.Read(stream);
    // Read into a local, so the members stay as they were until both parts of the record are in.
    // The narrator's characters keep their former value.
    KVCharacter narrator;
    stream.ReadObject(narrator);
    mSkipped.clear();
    for (const KVSetMember& member : set)
        if (!member.IsActive()) mSkipped.insert(member.GetName().ToStdString());
    mNarrator = narrator;
}

void KVVoicePrefs::Write(KVOStream& stream) {
    KVSet set;
    for (const std::string& name : mSkipped) set.Deactivate(KVString(name));
    set.Write(stream);
    stream.WriteObject(mNarrator);
}
