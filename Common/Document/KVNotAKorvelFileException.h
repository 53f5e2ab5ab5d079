#pragma once
// KVNotAKorvelFileException: a stream that is not one of the application's data files.
#include "Common/Core/KVException.h"

// Thrown by the document kinds when a stream's header does not identify an application data file.
class KVNotAKorvelFileException : public KVException {
public:
    KVNotAKorvelFileException() : KVException("File header indicates that this is not a Korvel file.", 0) {}
};
