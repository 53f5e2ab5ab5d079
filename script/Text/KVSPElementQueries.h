#pragma once
// KVSPElementQueries: which element a paragraph of a screenplay text has.

#include "script/Elements/KVElementTypeID.h"

class KVElement;
class KVRangeSpec;

// The element queries of a screenplay text, for the parts that only need to know which element a
// paragraph has: they take this instead of the whole text. The screenplay text answers them.
class KVSPElementQueries {
public:
    // A copy of the element of the paragraph at the range start; the list's default element when
    // that paragraph has none, the null element without a script.
    virtual KVElement GetElement(const KVRangeSpec& range) = 0;
    // The script's element of that paragraph; null when none.
    virtual const KVElement* GetElementAt(const KVRangeSpec& range) = 0;
    // Its type code; 0 when none.
    virtual KVElementTypeID GetElementTypeAt(const KVRangeSpec& range) = 0;

protected:
    // Never deleted through the role.
    ~KVSPElementQueries() = default;
};
