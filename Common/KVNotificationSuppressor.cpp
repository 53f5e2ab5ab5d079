/*
 * Pushes a suppression state on the centre at construction and pops one at destruction, so
 * suppressors on one centre must nest.
 */
#include "Common/KVNotificationSuppressor.h"

#include "Common/KVNotificationCenter.h"

KVNotificationSuppressor::KVNotificationSuppressor(KVNotificationCenter& center, Mode mode)
    : mCenter(center) {
    mCenter.PushSuppression(mode == Mode::kSuppress);
}

KVNotificationSuppressor::~KVNotificationSuppressor() {
    mCenter.PopSuppression();
}
