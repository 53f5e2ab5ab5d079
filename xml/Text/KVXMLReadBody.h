#pragma once
// KVXMLReadBody: the element a list item's body waits to be read from, kept with the body.

#include <memory>

#include "Common/Core/KVKeptForm.h"

class KVXML;

// A copy of a file's "Content" element, the body's source while it waits (the value's waiting
// source): the body is read from it when first asked for, and a save of the body still waiting
// appends its paragraphs as the file held them, neither reading nor making the body. The copy is a
// tree, the kind every document the factory makes appends. Read only on the main thread, by one
// reader or writer at a time.
class KVXMLReadBody final : public KVKeptForm {
public:
    // The copy's cursor stands on the element that holds the "Content" element.
    explicit KVXMLReadBody(std::unique_ptr<KVXML> copy);
    ~KVXMLReadBody() override;

    // The copy, its cursor on the element that holds the "Content" element.
    KVXML& GetCopy() const { return *mCopy; }
    // Appends a copy of each child element of "Content" below the document's current element;
    // the copy's cursor comes back to where it stood.
    void AppendParagraphs(KVXML& document) const;

private:
    std::unique_ptr<KVXML> mCopy;  // never null
};
