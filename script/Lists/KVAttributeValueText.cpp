#include "script/Lists/KVAttributeValueText.h"

KVAttributeValue<KVString>::~KVAttributeValue() = default;

void KVAttributeValue<KVString>::SetValue(const KVString& value) {
    mValue = value;
    ReportChange();
}
