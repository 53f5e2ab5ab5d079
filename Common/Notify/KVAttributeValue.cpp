/*
 * Converts number values to and from text, while colour values have an empty text form and ignore
 * incoming text.
 */
#include "Common/Notify/KVAttributeValue.h"

#include "Common/Notify/KVAttributeValueFormat.h"

KVAttributeValue<double>::~KVAttributeValue() = default;

KVString KVAttributeValue<double>::ToString() const {
    return FormatStreamNumber(mValue);
}

void KVAttributeValue<double>::FromString(const KVString& text) {
    // Stored before the report, so that observers reading the value see the new number.
    SetValue(ParseStreamNumber(text));
    ReportChange();
}

KVAttributeValue<KVColor>::~KVAttributeValue() = default;

KVString KVAttributeValue<KVColor>::ToString() const {
    return KVString();
}

void KVAttributeValue<KVColor>::FromString(const KVString&) {}

void KVAttributeValue<KVColor>::SetValue(const KVColor& color) {
    // Setting an equal colour leaves the change count alone.
    if (!(color == mValue)) MoveChangeCount();
    mValue = color;
}
