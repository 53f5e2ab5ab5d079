#pragma once
// A stream object's bytes in memory, for golden-byte and damaged-record tests: its fields as its
// Write gives them, or its record as a stream writes it; and the same read back into an object.

#include "tests/support/KVTestSupport.h"

class KVStreamObject;

namespace kvtest {

Bytes FieldsOf(KVStreamObject& object);
Bytes RecordOf(KVStreamObject& object);
// Reading failures (KVException) pass to the caller.
void ReadFields(const Bytes& bytes, KVStreamObject& object);
void ReadRecord(const Bytes& bytes, KVStreamObject& object);

}  // namespace kvtest
