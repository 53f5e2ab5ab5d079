#pragma once
// KVReportElement: the format of one kind of report output; KVReportStyle: how a report keeps it.

#include <cstdint>

#include "Common/Fonts/KVFontSpec.h"
#include "Common/Text/KVParagraphDesc.h"

// One styled element of report output: a kind (0: none, the default formats; 1 to 9: the kinds
// whose formats the report preferences hold), a paragraph description (only its valid fields
// apply) and a character format. An element of a kind other than 0 always has a white background.
// Copied by value.
class KVReportElement {
public:
    // Kind 0: an empty description and the application's default font, 12 points, plain, black
    // on white.
    KVReportElement();
    // For kind 0 the arguments are ignored (the defaults above).
    KVReportElement(int kind, const KVParagraphDesc& paragraph, const KVFontSpec& font);
    virtual ~KVReportElement() = default;
    KVReportElement(const KVReportElement&) = default;
    KVReportElement& operator=(const KVReportElement&) = default;

    int GetKind() const { return mKind; }
    bool IsSet() const { return mKind != 0; }
    KVParagraphDesc GetParagraphDesc() const { return mParagraph; }
    KVFontSpec GetFontSpec() const { return mFont; }
    // Replaces the character format when the given one differs.
    void SetFontSpec(const KVFontSpec& font);
    // Copies the fields valid in the description into the element's description.
    void MergeParagraphDesc(const KVParagraphDesc& desc);

    // Same kind, matching valid paragraph fields and equal character formats.
    bool operator==(const KVReportElement& other) const;

private:
    int mKind = 0;
    KVParagraphDesc mParagraph;
    KVFontSpec mFont;
};

// A report's format for one kind of output: the element and a hanging indent in points (the left
// indent grows by it and the first line starts that far before).
struct KVReportStyle {
    KVReportElement element;
    int hangingIndent = 0;
};
