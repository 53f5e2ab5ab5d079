/*
 * Holds the nine values of a paragraph format, streams them and compares them. The constructor,
 * Read and the setters fill the fields, while Write and the equality operator go through all of
 * them. Read and Write list the same keys in the same order, and a change to one has to be made in
 * the other. The setters are the overridable way in; the constructor and Read assign the fields
 * directly.
 */
#include "Common/Text/KVParagraphSpec.h"

#include "Common/Streams/KVNamedValue.h"

KVParagraphSpec::KVParagraphSpec(const KVStyleSheetID& styleSheet, std::int32_t firstIndent,
                                 std::int32_t leftIndent, std::int32_t rightIndent, std::int32_t spaceBefore,
                                 std::int32_t spacing, std::int32_t leading, bool newPage,
                                 std::int32_t alignment)
    : mStyleSheet(styleSheet),
      mFirstIndent(firstIndent),
      mLeftIndent(leftIndent),
      mRightIndent(rightIndent),
      mSpaceBefore(spaceBefore),
      mSpacing(spacing),
      mLeading(leading),
      mNewPage(newPage),
      mAlignment(alignment) {}

// The stream order is the file format; it is not the order of the fields.
void KVParagraphSpec::Read(KVIStream& stream) {
    // Reading bypasses the virtual setters, so a subclass that marks fields in its setters gets no
    // mark from this call.
    stream >> KVNamedValue(mStyleSheet, "StyleSheetID") >> KVNamedValue(mFirstIndent, "FirstIndent") >>
        KVNamedValue(mLeftIndent, "LeftIndent") >> KVNamedValue(mRightIndent, "SpaceAfter") >>
        KVNamedValue(mSpaceBefore, "SpaceBefore") >> KVNamedValue(mSpacing, "Spacing") >>
        KVNamedValue(mNewPage, "NewPage") >> KVNamedValue(mAlignment, "Alignment") >>
        KVNamedValue(mLeading, "Leading");
}

void KVParagraphSpec::Write(KVOStream& stream) {
    // Leading goes last here although its field comes before the page break and the alignment.
    stream << KVNamedValue(mStyleSheet, "StyleSheetID") << KVNamedValue(mFirstIndent, "FirstIndent")
           << KVNamedValue(mLeftIndent, "LeftIndent") << KVNamedValue(mRightIndent, "SpaceAfter")
           << KVNamedValue(mSpaceBefore, "SpaceBefore") << KVNamedValue(mSpacing, "Spacing")
           << KVNamedValue(mNewPage, "NewPage") << KVNamedValue(mAlignment, "Alignment")
           << KVNamedValue(mLeading, "Leading");
}

void KVParagraphSpec::SetStyleSheetID(const KVStyleSheetID& styleSheet) {
    mStyleSheet = styleSheet;
}
void KVParagraphSpec::SetFirstIndent(std::int32_t indent) {
    mFirstIndent = indent;
}
void KVParagraphSpec::SetLeftIndent(std::int32_t indent) {
    mLeftIndent = indent;
}
// A position, not a margin: with 540 the text ends 540 points from the left edge of the text area,
// so a larger value widens the line.
void KVParagraphSpec::SetRightIndent(std::int32_t indent) {
    mRightIndent = indent;
}
void KVParagraphSpec::SetSpaceBefore(std::int32_t space) {
    mSpaceBefore = space;
}
void KVParagraphSpec::SetSpacing(std::int32_t spacing) {
    mSpacing = spacing;
}
void KVParagraphSpec::SetLeading(std::int32_t leading) {
    mLeading = leading;
}
void KVParagraphSpec::SetNewPage(bool newPage) {
    mNewPage = newPage;
}
void KVParagraphSpec::SetAlignment(std::int32_t alignment) {
    mAlignment = alignment;
}

// Compares these nine fields only; state that a subclass adds has no part in the result.
bool KVParagraphSpec::operator==(const KVParagraphSpec& other) const {
    return mStyleSheet == other.mStyleSheet && mFirstIndent == other.mFirstIndent &&
           mLeftIndent == other.mLeftIndent && mRightIndent == other.mRightIndent &&
           mSpaceBefore == other.mSpaceBefore && mSpacing == other.mSpacing && mLeading == other.mLeading &&
           mNewPage == other.mNewPage && mAlignment == other.mAlignment;
}
