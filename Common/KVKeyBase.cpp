/*
 * Defines the key base's destructor out of line, with default behaviour.
 */
#include "Common/KVKeyBase.h"

KVKeyBase::~KVKeyBase() = default;
