#include "script/Print/KVSceneRanges.h"

std::string SceneRangesToPageList(const std::string&, KVSPText&) {
    return {};
}
