#pragma once
// The stream form of a KVUUID: a string holding its 36-character lower-case text form.

#include "Common/Core/KVUUID.h"

class KVIStream;
class KVOStream;

KVOStream& operator<<(KVOStream& stream, const KVUUID& uuid);
// A string that is not a UUID's text form reads as a new random UUID, and reading goes on; a
// stream that ends before the string leaves the UUID as it was.
KVIStream& operator>>(KVIStream& stream, KVUUID& uuid);
