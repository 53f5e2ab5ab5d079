#include "Common/Print/KVPrintPrefs.h"

KVPrintPrefs& KVPrintPrefs::GetInstance() {
    static KVPrintPrefs prefs;
    return prefs;
}

bool KVPrintPrefs::GetRunFormatAssistant() {
    return true;
}
void KVPrintPrefs::SetRunFormatAssistant(bool) {}
bool KVPrintPrefs::GetRunFormatAssistantAsk() {
    return true;
}
void KVPrintPrefs::SetRunFormatAssistantAsk(bool) {}

void KVPrintPrefs::Load() {}
void KVPrintPrefs::Save() const {}
void KVPrintPrefs::Reset() {
    *this = KVPrintPrefs();
}
