#include "FolioText/Paged/KVWatermark.h"

#include "FolioText/Text/KVFolioText.h"

KVWatermark::KVWatermark() : mText(std::make_unique<KVFolioText>()) {}

KVWatermark::~KVWatermark() = default;
