#pragma once
// KVAttributeValue<T>: the typed observable values of item attributes.

#include "Common/Graphics/KVColor.h"
#include "Common/Notify/KVValueBase.h"

// The value of one attribute of type T. Only the specialisations below exist here; the text
// (KVString) and styled-text instantiations are defined with the item types that hold them.
// Values are held by shared pointer in an item's attribute map.
template <class T>
class KVAttributeValue;

// A number attribute (the page goal). Text form: the standard stream notation (six significant
// digits, no trailing zeros, as printf "%g" in the "C" locale).
template <>
class KVAttributeValue<double> : public KVValueBase {
public:
    static constexpr double kDefaultValue = -1.0;

    KVAttributeValue() = default;
    ~KVAttributeValue() override;

    double GetValue() const { return mValue; }
    // Stores the number without reporting a change.
    void SetValue(double value) {
        if (value != mValue) MoveChangeCount();
        mValue = value;
    }

    // -1.0 gives "-1", 12.5 gives "12.5".
    KVString ToString() const override;
    // Reads a number as standard stream extraction does in the "C" locale (leading white space
    // skipped, the longest numeric prefix taken; text that is not a number gives 0, a number
    // out of range the largest finite value of its sign), then reports the change, every time.
    void FromString(const KVString& text) override;

private:
    double mValue = kDefaultValue;
};

// A colour attribute. It has no text form and never reports a change.
template <>
class KVAttributeValue<KVColor> : public KVValueBase {
public:
    KVAttributeValue() = default;
    ~KVAttributeValue() override;

    const KVColor& GetValue() const { return mValue; }

    // The empty string.
    KVString ToString() const override;
    // Ignores the text.
    void FromString(const KVString& text) override;
    // Stores the colour without reporting.
    virtual void SetValue(const KVColor& color);

private:
    KVColor mValue;  // black
};
