#pragma once
// KVMultiPageText::ShownField and ShownPart: the kept header and footer copies, behind the paged
// text's face.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Paged/KVMultiPageText.h"

// A header field as a copy of the header or footer shows it: its display's kind, where it starts,
// its character format, and the text shown in its place (none: no display answers for the kind,
// and the field object stays).
struct KVMultiPageText::ShownField {
    int kind = 0;
    int start = 0;
    KVFontDesc font;
    std::optional<KVString> text;
    int Length() const;
};

// The text a header or footer is drawn from on every page: one copy of the manager's text, its
// fields shown for the page drawn last, and what the copy was made from.
struct KVMultiPageText::ShownPart {
    std::unique_ptr<KVFolioText> text;
    std::vector<ShownField> fields;
    const KVFolioText* source = nullptr;
    std::int64_t sourceChanges = -1;
    std::uint64_t stamp = 0;
    int zoom = 0;  // the copy's zoom level: set again only when the page asks for another
};
