/*
 * Passes each block straight on, keeping nothing between calls.
 */
#include "xml/Cursor/detail/KVStreamFormatTarget.h"

#include "Common/Streams/KVOStream.h"

// `count` must fit an int.
void KVStreamFormatTarget::writeChars(const XMLByte* toWrite, XMLSize_t count, xercesc::XMLFormatter*) {
    mStream.WriteBytes(toWrite, static_cast<int>(count));
}
