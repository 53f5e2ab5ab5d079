/*
 * Ties one push and one pop to a scope, so scopes must end in the reverse order of their
 * construction.
 */
#include "Common/Notify/KVNotificationSuppressor.h"

#include "Common/Notify/KVNotificationCenter.h"

KVNotificationSuppressor::KVNotificationSuppressor(KVNotificationCenter& center, Mode mode)
    : mCenter(center) {
    // kAllow pushes false, which lifts an outer suppression until this scope ends.
    mCenter.PushSuppression(mode == Mode::kSuppress);
}

KVNotificationSuppressor::~KVNotificationSuppressor() {
    mCenter.PopSuppression();
}
