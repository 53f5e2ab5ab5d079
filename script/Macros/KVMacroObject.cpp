#include "script/Macros/KVMacroObject.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

void KVMacroObject::Read(KVIStream& stream) {
    std::int32_t version = kVersion;
    stream >> KVNamedValue(version, "Version") >> KVNamedValue(mName, "Name") >>
        KVNamedValue(mText, "Text") >> KVNamedValue(mElement, "Element") >>
        KVNamedValue(mTransition, "Transition");
}

void KVMacroObject::Write(KVOStream& stream) {
    std::int32_t version = kVersion;
    stream << KVNamedValue(version, "Version") << KVNamedValue(mName, "Name") << KVNamedValue(mText, "Text")
           << KVNamedValue(mElement, "Element") << KVNamedValue(mTransition, "Transition");
}
