/*
 * Gives keys a virtual destructor, so typed keys can be deleted through the base.
 */
#include "Common/Notify/KVKeyBase.h"

KVKeyBase::~KVKeyBase() = default;
