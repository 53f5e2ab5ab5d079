#pragma once
// KVParagraphDesc: a partial paragraph format that says for each field whether it is set.

#include <cstdint>

#include "Common/Text/KVParagraphSpec.h"

// A paragraph format of which only some fields are valid: used to apply some attributes to a
// range and to describe a range whose paragraphs differ. A field's value means nothing while its
// flag is false; every setter of the format also makes its field valid.
// Stream form: the fields of KVParagraphSpec, then nine bools in this order: "StyleSheetIDValid",
// "LeftIndentValid", "RightIndentValid", "FirstIndentValid", "SpaceBeforeValid", "SpacingValid",
// "PageBreakValid", "AlignmentValid", "LeadingValid".
class KVParagraphDesc : public KVParagraphSpec {
public:
    // The default format with no field valid.
    KVParagraphDesc() = default;
    // Every field of the format, all valid.
    explicit KVParagraphDesc(const KVParagraphSpec& spec);
    // Only the style sheet, valid.
    explicit KVParagraphDesc(const KVStyleSheetID& styleSheet);
    KVParagraphDesc(const KVParagraphDesc&) = default;
    KVParagraphDesc& operator=(const KVParagraphDesc&) = default;
    ~KVParagraphDesc() override = default;

    // Descriptions with one field set and valid.
    static KVParagraphDesc MakeFirstIndent(std::int32_t indent);
    static KVParagraphDesc MakeLeftIndent(std::int32_t indent);
    static KVParagraphDesc MakeRightIndent(std::int32_t indent);
    static KVParagraphDesc MakeSpaceBefore(std::int32_t space);
    static KVParagraphDesc MakeSpacing(std::int32_t spacing);
    static KVParagraphDesc MakeLeading(std::int32_t leading);
    static KVParagraphDesc MakeNewPage(bool newPage);
    static KVParagraphDesc MakeAlignment(std::int32_t alignment);
    // The first, left and right indents set and valid.
    static KVParagraphDesc MakeIndents(std::int32_t firstIndent, std::int32_t leftIndent,
                                       std::int32_t rightIndent);

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    void SetStyleSheetID(const KVStyleSheetID& styleSheet) override;
    void SetFirstIndent(std::int32_t indent) override;
    void SetLeftIndent(std::int32_t indent) override;
    void SetRightIndent(std::int32_t indent) override;
    void SetSpaceBefore(std::int32_t space) override;
    void SetSpacing(std::int32_t spacing) override;
    void SetLeading(std::int32_t leading) override;
    void SetNewPage(bool newPage) override;
    void SetAlignment(std::int32_t alignment) override;

    // True when both have the same set of valid fields and equal values in them (style sheets
    // compared by paragraph style only).
    virtual bool Matches(const KVParagraphDesc& other) const;
    virtual bool DiffersFrom(const KVParagraphDesc& other) const { return !Matches(other); }

    bool IsStyleSheetIDValid() const { return mStyleSheetValid; }
    bool IsLeftIndentValid() const { return mLeftIndentValid; }
    bool IsRightIndentValid() const { return mRightIndentValid; }
    bool IsFirstIndentValid() const { return mFirstIndentValid; }
    bool IsSpaceBeforeValid() const { return mSpaceBeforeValid; }
    bool IsSpacingValid() const { return mSpacingValid; }
    bool IsLeadingValid() const { return mLeadingValid; }
    bool IsNewPageValid() const { return mNewPageValid; }
    bool IsAlignmentValid() const { return mAlignmentValid; }
    void SetStyleSheetIDValid(bool valid) { mStyleSheetValid = valid; }
    void SetLeftIndentValid(bool valid) { mLeftIndentValid = valid; }
    void SetRightIndentValid(bool valid) { mRightIndentValid = valid; }
    void SetFirstIndentValid(bool valid) { mFirstIndentValid = valid; }
    void SetSpaceBeforeValid(bool valid) { mSpaceBeforeValid = valid; }
    void SetSpacingValid(bool valid) { mSpacingValid = valid; }
    void SetLeadingValid(bool valid) { mLeadingValid = valid; }
    void SetNewPageValid(bool valid) { mNewPageValid = valid; }
    void SetAlignmentValid(bool valid) { mAlignmentValid = valid; }
    // Sets all nine flags to one value.
    void SetAllValid(bool valid);

    // Each true only when the field is valid in both descriptions and equal.
    bool HasSameStyleSheet(const KVParagraphDesc& other) const;
    bool HasSameFirstIndent(const KVParagraphDesc& other) const;
    bool HasSameLeftIndent(const KVParagraphDesc& other) const;
    bool HasSameRightIndent(const KVParagraphDesc& other) const;
    bool HasSameSpaceBefore(const KVParagraphDesc& other) const;
    bool HasSameSpacing(const KVParagraphDesc& other) const;
    bool HasSameLeading(const KVParagraphDesc& other) const;
    bool HasSameNewPage(const KVParagraphDesc& other) const;
    bool HasSameAlignment(const KVParagraphDesc& other) const;

    // Every field and every flag equal, valid or not (for exact copies and round trips).
    bool operator==(const KVParagraphDesc& other) const;

private:
    bool HasSameValidity(const KVParagraphDesc& other) const;

    bool mStyleSheetValid = false;
    bool mLeftIndentValid = false;
    bool mRightIndentValid = false;
    bool mFirstIndentValid = false;
    bool mSpaceBeforeValid = false;
    bool mSpacingValid = false;
    bool mLeadingValid = false;
    bool mNewPageValid = false;
    bool mAlignmentValid = false;
};
