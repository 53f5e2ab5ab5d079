#pragma once
// KVHeaderDisplay: what a header or footer field shows on a page.

#include "Common/Strings/KVString.h"

// Made by a paged text for one kind of header field (KVMultiPageText::CreateHeaderDisplay):
// produces the field's text for a page (page numbers, dates and the like).
class KVHeaderDisplay {
public:
    virtual ~KVHeaderDisplay() = default;

    // The field's text on the page (index from 0).
    virtual KVString GetText(int page) = 0;
};
