#pragma once
// KVElement::KVElementType: the kind of an element, and how Tab retypes a paragraph of that kind.

#include <string>

#include "script/Elements/KVElement.h"

// One object per type code, made on first use and kept until exit; elements point at them and
// compare them by identity. A kind knows the kind Tab turns its paragraphs into and the label
// that goes into an element's stream record.
class KVElement::KVElementType {
public:
    // The kind of a code; codes without a kind (11, out of range) answer the invalid kind.
    static const KVElementType& Get(KVElementTypeID type);
    static const KVElementType& Invalid() { return Get(KVElementTypes::kInvalid); }

    KVElementType(const KVElementType&) = delete;
    KVElementType& operator=(const KVElementType&) = delete;

    KVElementTypeID GetTypeID() const { return mType; }
    // The kind that Tab makes of a paragraph of this kind.
    KVElementTypeID GetTabTypeID(KVTabShift shift, KVParagraphFill fill) const;
    // The display name of the element Tab leads to, as written into element records.
    std::string GetTabLabel() const;

    // Tab targets by fill (has text, empty) and Shift (up, down).
    struct TabTargets {
        KVElementTypeID targets[2][2];
    };

private:
    KVElementType(KVElementTypeID type, TabTargets tab, KVElementTypeID labelType)
        : mType(type), mTab(tab), mLabelType(labelType) {}

    KVElementTypeID mType;
    TabTargets mTab;
    KVElementTypeID mLabelType;
};
