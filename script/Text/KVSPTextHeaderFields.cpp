// The screenplay text's header and footer fields.

#include "script/Text/KVSPText.h"

#include "script/Text/KVSPHeaderDisplayObject.h"

std::unique_ptr<KVHeaderDisplayObject> KVSPText::CreateHeaderDisplay(int kind) {
    return std::make_unique<KVSPHeaderDisplayObject>(kind, this);
}
