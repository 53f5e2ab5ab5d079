#include "Common/Streams/KVStreamFactory.h"
