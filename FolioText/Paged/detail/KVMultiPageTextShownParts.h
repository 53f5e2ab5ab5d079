#pragma once
// KVMultiPageText::ShownField and ShownPart: the kept header and footer copies, behind the paged
// text's face.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Strings/KVString.h"
#include "FolioText/Paged/KVMultiPageText.h"
#include "engine/core/TEGeometry.h"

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

// What a header or footer reads as on any page, made once for the manager's text: the shown
// units between its fields (case styles applied) and, for each field, its kind, the units of its
// object and the case style its shown text takes. A page's text is put together from it and the
// fields' texts on that page, as a copy with the fields shown reads, with no copy edited.
struct KVMultiPageText::ShownTextTemplate {
    struct Field {
        int kind = 0;
        std::u16string objectUnits;
        bool upperCase = false;
        bool lowerCase = false;
    };
    // pieces.size() == fields.size() + 1: pieces[i] comes before fields[i].
    std::vector<std::u16string> pieces;
    std::vector<Field> fields;
    // Embedded objects other than fields stay in the shown text (their marks are left out).
    bool keepsObjects = false;
    const KVFolioText* source = nullptr;
    std::int64_t sourceChanges = -1;
    std::uint64_t stamp = 0;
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
    // The column the copy is laid out in, its own page area from the first page drawn: a page
    // whose fields show what the page before showed draws the lines already laid out, and a
    // field shown anew lays out its own paragraph only. Set again for another zoom or size.
    std::optional<TextEngine::Rect> column;
    int columnZoom = 0;
    // What GetShownPartText reads the part's text from.
    std::optional<ShownTextTemplate> textTemplate;
};
