#pragma once
// KVParagraphSpec: a complete paragraph format.

#include <cstdint>

#include "Common/Text/KVStyleSheetID.h"

// Style sheet, indents, spacing, leading, page break and alignment of a paragraph, as element
// definitions keep them. Lengths are in points. The right indent is the position of the right
// text edge measured from the left edge of the text area; it travels under the stream key
// "SpaceAfter". Stream form, in this order: "StyleSheetID" (nested record), "FirstIndent",
// "LeftIndent", "SpaceAfter", "SpaceBefore", "Spacing", "NewPage" (bool), "Alignment", "Leading".
// The setters are virtual so that a partial format can mark the field each one sets.
class KVParagraphSpec : public KVStreamObject {
public:
    // Alignment values; the document format names them "Left", "Center", "Right", "Full",
    // "ForceLeft" and "ForceRight".
    enum Alignment : std::int32_t {
        kAlignLeft = 0,
        kAlignCenter = 1,
        kAlignRight = 2,
        kAlignFull = 3,
        kAlignForceLeft = 4,
        kAlignForceRight = 5,
    };
    static constexpr std::int32_t kDefaultRightIndent = 612;

    KVParagraphSpec() = default;
    // All nine values in field order.
    KVParagraphSpec(const KVStyleSheetID& styleSheet, std::int32_t firstIndent, std::int32_t leftIndent,
                    std::int32_t rightIndent, std::int32_t spaceBefore, std::int32_t spacing,
                    std::int32_t leading, bool newPage, std::int32_t alignment);
    KVParagraphSpec(const KVParagraphSpec&) = default;
    KVParagraphSpec& operator=(const KVParagraphSpec&) = default;
    ~KVParagraphSpec() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    virtual void SetStyleSheetID(const KVStyleSheetID& styleSheet);
    virtual void SetFirstIndent(std::int32_t indent);
    virtual void SetLeftIndent(std::int32_t indent);
    virtual void SetRightIndent(std::int32_t indent);
    virtual void SetSpaceBefore(std::int32_t space);
    virtual void SetSpacing(std::int32_t spacing);
    virtual void SetLeading(std::int32_t leading);
    virtual void SetNewPage(bool newPage);
    virtual void SetAlignment(std::int32_t alignment);

    KVStyleSheetID GetStyleSheetID() const { return mStyleSheet; }
    std::int32_t GetFirstIndent() const { return mFirstIndent; }
    std::int32_t GetLeftIndent() const { return mLeftIndent; }
    std::int32_t GetRightIndent() const { return mRightIndent; }
    std::int32_t GetSpaceBefore() const { return mSpaceBefore; }
    std::int32_t GetSpacing() const { return mSpacing; }
    std::int32_t GetLeading() const { return mLeading; }
    bool GetNewPage() const { return mNewPage; }
    std::int32_t GetAlignment() const { return mAlignment; }

    // Every field equal, style sheets by all their fields.
    bool operator==(const KVParagraphSpec& other) const;

private:
    KVStyleSheetID mStyleSheet;
    std::int32_t mFirstIndent = 0;
    std::int32_t mLeftIndent = 0;
    std::int32_t mRightIndent = kDefaultRightIndent;
    std::int32_t mSpaceBefore = 0;
    std::int32_t mSpacing = 0;
    std::int32_t mLeading = 0;
    bool mNewPage = false;
    std::int32_t mAlignment = kAlignLeft;
};
