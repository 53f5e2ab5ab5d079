/*
 * Keeps a validity flag beside each field of a paragraph format, so a description can carry some
 * attributes and leave the others open. The setters store a value through KVParagraphSpec and then
 * raise its flag, and the Make functions rely on them, starting from a description with no valid
 * field. Matches compares values only where the flags are up, while operator== also compares what
 * lies behind lowered flags. Read and Write handle the base fields first and the flags after them,
 * in one order that both must share.
 */
#include "Common/Text/KVParagraphDesc.h"

#include "Common/Core/KVMadeWith.h"
#include "Common/Streams/KVNamedValue.h"

// The base copy brings in the values without passing through the setters below, so every flag
// would stay false without SetAllValid.
KVParagraphDesc::KVParagraphDesc(const KVParagraphSpec& spec) : KVParagraphSpec(spec) {
    SetAllValid(true);
}

// Inside the constructor the virtual call reaches this class's own setter, which raises the style
// sheet flag; the other eight keep their false defaults.
KVParagraphDesc::KVParagraphDesc(const KVStyleSheetID& styleSheet) {
    SetStyleSheetID(styleSheet);
}

// Zero counts as a set value: MakeFirstIndent(0) has a valid first indent of 0, whereas in a
// default description that field is not valid.
KVParagraphDesc KVParagraphDesc::MakeFirstIndent(std::int32_t indent) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetFirstIndent, indent);
}

KVParagraphDesc KVParagraphDesc::MakeLeftIndent(std::int32_t indent) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetLeftIndent, indent);
}

KVParagraphDesc KVParagraphDesc::MakeRightIndent(std::int32_t indent) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetRightIndent, indent);
}

KVParagraphDesc KVParagraphDesc::MakeSpaceBefore(std::int32_t space) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetSpaceBefore, space);
}

KVParagraphDesc KVParagraphDesc::MakeSpacing(std::int32_t spacing) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetSpacing, spacing);
}

KVParagraphDesc KVParagraphDesc::MakeLeading(std::int32_t leading) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetLeading, leading);
}

KVParagraphDesc KVParagraphDesc::MakeNewPage(bool newPage) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetNewPage, newPage);
}

KVParagraphDesc KVParagraphDesc::MakeAlignment(std::int32_t alignment) {
    return KVMadeWith<KVParagraphDesc>(&KVParagraphDesc::SetAlignment, alignment);
}

// The three arguments have the same type, so a swapped pair compiles unnoticed. MakeIndents(5, 20,
// 0) gives first indent 5, left 20 and right 0, all three valid, and leaves the other six flags
// false.
KVParagraphDesc KVParagraphDesc::MakeIndents(std::int32_t firstIndent, std::int32_t leftIndent,
                                             std::int32_t rightIndent) {
    KVParagraphDesc desc;
    desc.SetFirstIndent(firstIndent);
    desc.SetLeftIndent(leftIndent);
    desc.SetRightIndent(rightIndent);
    return desc;
}

// The flags follow the format's fields in their own fixed order.
void KVParagraphDesc::Read(KVIStream& stream) {
    // The flags are read after the base fields, so the stored flags replace any that were up
    // before or were raised during the base read.
    KVParagraphSpec::Read(stream);
    // This order is not that of SetAllValid: leading comes last here, and the new-page flag is
    // stored as "PageBreakValid". A change of order or name has to be made in Write as well, and
    // streams already written keep the old form.
    stream >> KVNamedValue(mStyleSheetValid, "StyleSheetIDValid") >>
        KVNamedValue(mLeftIndentValid, "LeftIndentValid") >>
        KVNamedValue(mRightIndentValid, "RightIndentValid") >>
        KVNamedValue(mFirstIndentValid, "FirstIndentValid") >>
        KVNamedValue(mSpaceBeforeValid, "SpaceBeforeValid") >> KVNamedValue(mSpacingValid, "SpacingValid") >>
        KVNamedValue(mNewPageValid, "PageBreakValid") >> KVNamedValue(mAlignmentValid, "AlignmentValid") >>
        KVNamedValue(mLeadingValid, "LeadingValid");
}

void KVParagraphDesc::Write(KVOStream& stream) {
    KVParagraphSpec::Write(stream);
    // False flags are written too, so Read meets the same nine entries whatever the description
    // holds.
    stream << KVNamedValue(mStyleSheetValid, "StyleSheetIDValid")
           << KVNamedValue(mLeftIndentValid, "LeftIndentValid")
           << KVNamedValue(mRightIndentValid, "RightIndentValid")
           << KVNamedValue(mFirstIndentValid, "FirstIndentValid")
           << KVNamedValue(mSpaceBeforeValid, "SpaceBeforeValid")
           << KVNamedValue(mSpacingValid, "SpacingValid") << KVNamedValue(mNewPageValid, "PageBreakValid")
           << KVNamedValue(mAlignmentValid, "AlignmentValid") << KVNamedValue(mLeadingValid, "LeadingValid");
}

// The qualified call stores the value in the base; an unqualified one would dispatch back to this
// override and recurse without end. The flag goes up even when the value is unchanged. The other
// setters follow the same pattern.
void KVParagraphDesc::SetStyleSheetID(const KVStyleSheetID& styleSheet) {
    KVParagraphSpec::SetStyleSheetID(styleSheet);
    mStyleSheetValid = true;
}

void KVParagraphDesc::SetFirstIndent(std::int32_t indent) {
    KVParagraphSpec::SetFirstIndent(indent);
    mFirstIndentValid = true;
}

void KVParagraphDesc::SetLeftIndent(std::int32_t indent) {
    KVParagraphSpec::SetLeftIndent(indent);
    mLeftIndentValid = true;
}

void KVParagraphDesc::SetRightIndent(std::int32_t indent) {
    KVParagraphSpec::SetRightIndent(indent);
    mRightIndentValid = true;
}

void KVParagraphDesc::SetSpaceBefore(std::int32_t space) {
    KVParagraphSpec::SetSpaceBefore(space);
    mSpaceBeforeValid = true;
}

void KVParagraphDesc::SetSpacing(std::int32_t spacing) {
    KVParagraphSpec::SetSpacing(spacing);
    mSpacingValid = true;
}

void KVParagraphDesc::SetLeading(std::int32_t leading) {
    KVParagraphSpec::SetLeading(leading);
    mLeadingValid = true;
}

void KVParagraphDesc::SetNewPage(bool newPage) {
    KVParagraphSpec::SetNewPage(newPage);
    mNewPageValid = true;
}

void KVParagraphDesc::SetAlignment(std::int32_t alignment) {
    KVParagraphSpec::SetAlignment(alignment);
    mAlignmentValid = true;
}

// Only the flags change and the values stay, so after SetAllValid(false) a call of
// SetLeftIndentValid(true) brings the earlier left indent back. A new flag has to be added here
// and also in HasSameValidity, Matches, Read and Write.
void KVParagraphDesc::SetAllValid(bool valid) {
    mStyleSheetValid = valid;
    mLeftIndentValid = valid;
    mRightIndentValid = valid;
    mFirstIndentValid = valid;
    mSpaceBeforeValid = valid;
    mSpacingValid = valid;
    mLeadingValid = valid;
    mNewPageValid = valid;
    mAlignmentValid = valid;
}

// Compares the flags alone, so two descriptions with no valid field pass whatever values they
// hold.
bool KVParagraphDesc::HasSameValidity(const KVParagraphDesc& other) const {
    return mStyleSheetValid == other.mStyleSheetValid && mLeftIndentValid == other.mLeftIndentValid &&
           mRightIndentValid == other.mRightIndentValid && mFirstIndentValid == other.mFirstIndentValid &&
           mSpaceBeforeValid == other.mSpaceBeforeValid && mSpacingValid == other.mSpacingValid &&
           mLeadingValid == other.mLeadingValid && mNewPageValid == other.mNewPageValid &&
           mAlignmentValid == other.mAlignmentValid;
}

bool KVParagraphDesc::Matches(const KVParagraphDesc& other) const {
    // Past this test both sides have the same flags, so checking this object's flag is enough
    // below, and a false answer from a HasSame method means that the values differ. A valid left
    // indent of 20 alone does not match the same indent with a valid right indent of 0.
    if (!HasSameValidity(other)) return false;
    if (mStyleSheetValid && !HasSameStyleSheet(other)) return false;
    if (mLeftIndentValid && !HasSameLeftIndent(other)) return false;
    if (mRightIndentValid && !HasSameRightIndent(other)) return false;
    if (mFirstIndentValid && !HasSameFirstIndent(other)) return false;
    if (mSpaceBeforeValid && !HasSameSpaceBefore(other)) return false;
    if (mSpacingValid && !HasSameSpacing(other)) return false;
    if (mLeadingValid && !HasSameLeading(other)) return false;
    if (mNewPageValid && !HasSameNewPage(other)) return false;
    if (mAlignmentValid && !HasSameAlignment(other)) return false;
    // Two descriptions without any valid field end up here and match.
    return true;
}

// Answers false when the field is unset on both sides, so a false result does not prove that the
// values differ; this is why Matches checks the flag before each call. The other HasSame methods
// behave alike.
bool KVParagraphDesc::HasSameStyleSheet(const KVParagraphDesc& other) const {
    return mStyleSheetValid && other.mStyleSheetValid &&
           GetStyleSheetID().HasSameParagraphStyle(other.GetStyleSheetID());
}

bool KVParagraphDesc::HasSameFirstIndent(const KVParagraphDesc& other) const {
    return mFirstIndentValid && other.mFirstIndentValid && GetFirstIndent() == other.GetFirstIndent();
}

bool KVParagraphDesc::HasSameLeftIndent(const KVParagraphDesc& other) const {
    return mLeftIndentValid && other.mLeftIndentValid && GetLeftIndent() == other.GetLeftIndent();
}

bool KVParagraphDesc::HasSameRightIndent(const KVParagraphDesc& other) const {
    return mRightIndentValid && other.mRightIndentValid && GetRightIndent() == other.GetRightIndent();
}

bool KVParagraphDesc::HasSameSpaceBefore(const KVParagraphDesc& other) const {
    return mSpaceBeforeValid && other.mSpaceBeforeValid && GetSpaceBefore() == other.GetSpaceBefore();
}

bool KVParagraphDesc::HasSameSpacing(const KVParagraphDesc& other) const {
    return mSpacingValid && other.mSpacingValid && GetSpacing() == other.GetSpacing();
}

bool KVParagraphDesc::HasSameLeading(const KVParagraphDesc& other) const {
    return mLeadingValid && other.mLeadingValid && GetLeading() == other.GetLeading();
}

bool KVParagraphDesc::HasSameNewPage(const KVParagraphDesc& other) const {
    return mNewPageValid && other.mNewPageValid && GetNewPage() == other.GetNewPage();
}

bool KVParagraphDesc::HasSameAlignment(const KVParagraphDesc& other) const {
    return mAlignmentValid && other.mAlignmentValid && GetAlignment() == other.GetAlignment();
}

// Stricter than Matches: with a valid left indent of 20 on both sides and right indents of 0 and 5
// that are not valid, Matches is true but this is false.
bool KVParagraphDesc::operator==(const KVParagraphDesc& other) const {
    return KVParagraphSpec::operator==(other) && HasSameValidity(other);
}
