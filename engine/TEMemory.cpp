#include "engine/TEMemory.h"

#include "engine/TEFailure.h"
