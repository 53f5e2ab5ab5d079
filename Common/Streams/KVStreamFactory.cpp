#include "Common/Streams/KVStreamFactory.h"

#include "Common/Core/KVSeams.h"

namespace {

// A seam the program's start-up fills (KVSeams).
const KVSeamDeclaration kStreamFactorySeam("Common.KVStreamFactory", &KVStreamFactory::IsFilled);

}  // namespace
