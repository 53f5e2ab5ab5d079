#include "script/Print/KVCharacterNameHeader.h"

void DrawCharacterNameHeader(KVSPText&, KVPrintContextImp&, KVGraphics&, const KVString&) {}
