/*
 * Holds a plain string; storing an equal text leaves the change count alone, yet SetValue still
 * reports it.
 */
#include "script/Lists/KVAttributeValueText.h"

KVAttributeValue<KVString>::~KVAttributeValue() = default;

void KVAttributeValue<KVString>::SetValue(const KVString& value) {
    Fill(value);
    ReportChange();
}

void KVAttributeValue<KVString>::Fill(const KVString& value) {
    if (!(value == mValue)) MoveChangeCount();
    mValue = value;
}
