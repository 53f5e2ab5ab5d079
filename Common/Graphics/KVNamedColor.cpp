/*
 * Stores a name and a colour as one record; Read must take the fields in the order Write puts
 * them.
 */
#include "Common/Graphics/KVNamedColor.h"

#include "Common/Streams/KVIStream.h"
#include "Common/Streams/KVNamedValue.h"
#include "Common/Streams/KVOStream.h"

void KVNamedColor::Read(KVIStream& stream) {
    stream >> KVNamedValue(mName, "Name") >> KVNamedValue(mColor, "Color");
}

void KVNamedColor::Write(KVOStream& stream) {
    stream << KVNamedValue(mName, "Name") << KVNamedValue(mColor, "Color");
}
