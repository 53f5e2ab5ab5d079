#include "script/Lists/KVAttributeValueContent.h"

#include <utility>

#include "Common/Notify/KVAttributeValueStyledText.h"
#include "FolioText/Text/KVFolioText.h"

KVAttributeValue<std::shared_ptr<KVFolioText>>::KVAttributeValue() : mValue(std::make_shared<KVFolioText>()) {
    ApplyDefaultStyledTextFormat(*mValue);
}

KVAttributeValue<std::shared_ptr<KVFolioText>>::~KVAttributeValue() = default;

void KVAttributeValue<std::shared_ptr<KVFolioText>>::SetValue(std::shared_ptr<KVFolioText> value) {
    mValue = std::move(value);
    ReportChange();
}
