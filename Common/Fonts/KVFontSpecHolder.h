#pragma once
// KVFontSpecHolder: something that carries a complete character format, such as an element.

class KVFontSpec;

// The face of a screenplay element definition that the language utilities read: its character
// format, whose family is the font typed Latin text returns to. The element definitions
// implement it.
class KVFontSpecHolder {
public:
    virtual ~KVFontSpecHolder() = default;

    virtual const KVFontSpec& GetFontSpec() const = 0;
};
