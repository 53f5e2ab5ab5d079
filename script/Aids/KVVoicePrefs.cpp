#include "script/Aids/KVVoicePrefs.h"

#include "Common/Core/KVSet.h"
#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"

void KVVoicePrefs::SetSkippedElements(const std::set<std::string>& names) {
    mSkipped.clear();
    for (const std::string& name : names) {
        KVString upper(name);
        upper.ToUpper();
        mSkipped.insert(upper.ToStdString());
    }
}

void KVVoicePrefs::Read(KVIStream& stream) {
    KVSet set;
    set.Read(stream);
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
