#pragma once
// KVStyleSheetID: the reference of a paragraph to its style sheet (its screenplay element).

#include <cstdint>

#include "Common/Streams/KVStreamObject.h"

// Names the style sheet of a paragraph by a style id and a paragraph style id. The paragraph
// style id may be negative; its sign is ignored when paragraph styles are compared. An id read
// from a range whose paragraphs do not share one style sheet is marked not consistent.
// Stream form: "StyleID" (int32), "ParagraphStyleID" (int32), "Consistent" (bool).
class KVStyleSheetID : public KVStreamObject {
public:
    KVStyleSheetID() = default;
    KVStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent);
    KVStyleSheetID(const KVStyleSheetID&) = default;
    KVStyleSheetID& operator=(const KVStyleSheetID&) = default;
    ~KVStyleSheetID() override = default;

    void Read(KVIStream& stream) override;
    void Write(KVOStream& stream) override;

    // True when both ids are 0; the consistent flag is not looked at.
    bool IsEmpty() const { return mStyleID == 0 && mParagraphStyleID == 0; }
    std::int32_t GetStyleID() const { return mStyleID; }
    std::int32_t GetParagraphStyleID() const { return mParagraphStyleID; }
    bool IsConsistent() const { return mConsistent; }
    // True when the absolute values of the two paragraph style ids are equal.
    bool HasSameParagraphStyle(const KVStyleSheetID& other) const;
    bool DiffersInParagraphStyle(const KVStyleSheetID& other) const { return !HasSameParagraphStyle(other); }

    // All three fields equal (the stream object's id and version are not compared).
    bool operator==(const KVStyleSheetID& other) const;

private:
    bool mConsistent = true;
    std::int32_t mStyleID = 0;
    std::int32_t mParagraphStyleID = 0;
};
