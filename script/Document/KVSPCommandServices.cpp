#include "script/Document/KVSPCommandServices.h"

std::unique_ptr<KVSPCommandServices> KVSPCommandServices::Create() {
    return std::make_unique<KVSPCommandServices>();
}
