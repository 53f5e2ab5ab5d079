#pragma once
// KVXMLReadBody: the element a list item's body (or a title page's words) waits to be read from,
// kept with it.

#include <memory>
#include <mutex>
#include <string>

#include "Common/Core/KVKeptForm.h"

class KVXML;

// A file's "Content" element, the body's source while it waits (the value's waiting source): the
// body is read from it when first asked for, and a save of the body still waiting appends its
// paragraphs as the file held them, neither reading nor making the body. It is kept as a copy of
// the element, a tree (the kind every document the factory makes appends), or as the element's
// bytes in the file, which cost an open a copy of a few hundred bytes where a tree costs a node
// and its strings for every element, attribute and text: they are parsed into the copy when the
// body first needs it, or a save whose document would print them otherwise (most files' bytes
// are what the document prints, and a save appends them as they are). Read only on the main
// thread, by one reader or writer at a time. A title page's waiting words are kept the same way,
// the copy's root holding the "TitlePage" element.
class KVXMLReadBody final : public KVKeptForm {
public:
    // The copy's cursor stands on the element that holds the "Content" element.
    explicit KVXMLReadBody(std::unique_ptr<KVXML> copy);
    // The bytes of a "Content" element of a parsed file (KVXML::GetElementBytes).
    explicit KVXMLReadBody(std::string elementBytes);
    ~KVXMLReadBody() override;

    // The copy, its cursor on the element that holds the "Content" element; parsed from the
    // bytes on first use.
    KVXML& GetCopy() const;
    // Appends a copy of each child element of "Content" below the document's current element (the
    // bytes as they stand where the document prints them so, KVXML::AppendChildrenAsPrinted); the
    // copy's cursor comes back to where it stood.
    void AppendParagraphs(KVXML& document) const;

private:
    // The copy parsed from mBytes.
    void MakeCopy() const;

    mutable std::once_flag mMade;
    mutable std::unique_ptr<KVXML> mCopy;  // null only while mBytes wait
    // Empty for a body kept as a copy.
    const std::string mBytes;
};
