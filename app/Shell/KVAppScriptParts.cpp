/*
 * Hands a script's board requests on to KVBoardParts, which Install sets up before it makes the
 * factory that relies on it the current instance.
 */
#include "app/Shell/KVAppScriptParts.h"

#include "boards/Parts/KVBoardParts.h"

void KVAppScriptParts::Install() {
    KVBoardParts::Install();
    SetInstance(std::make_unique<KVAppScriptParts>());
}

KVDisplayBoardEntry KVAppScriptParts::CreateDisplayBoard(KVScript& script, int boardType) {
    return KVBoardParts::CreateDisplayBoard(script, boardType);
}

KVDisplayBoardOperations* KVAppScriptParts::GetBoardOperations() {
    return &KVBoardParts::GetBoardOperations();
}
