#include "Common/Text/KVStyleSheetID.h"

#include <cstdlib>

#include "Common/Streams/KVNamedValue.h"

KVStyleSheetID::KVStyleSheetID(std::int32_t styleID, std::int32_t paragraphStyleID, bool consistent)
    : mConsistent(consistent), mStyleID(styleID), mParagraphStyleID(paragraphStyleID) {}

void KVStyleSheetID::Read(KVIStream& stream) {
    stream >> KVNamedValue(mStyleID, "StyleID") >> KVNamedValue(mParagraphStyleID, "ParagraphStyleID") >>
        KVNamedValue(mConsistent, "Consistent");
}

void KVStyleSheetID::Write(KVOStream& stream) {
    stream << KVNamedValue(mStyleID, "StyleID") << KVNamedValue(mParagraphStyleID, "ParagraphStyleID")
           << KVNamedValue(mConsistent, "Consistent");
}

bool KVStyleSheetID::HasSameParagraphStyle(const KVStyleSheetID& other) const {
    // Widened first: the absolute value of the smallest int32 does not fit in an int32.
    return std::llabs(std::int64_t{mParagraphStyleID}) == std::llabs(std::int64_t{other.mParagraphStyleID});
}

bool KVStyleSheetID::operator==(const KVStyleSheetID& other) const {
    return mConsistent == other.mConsistent && mStyleID == other.mStyleID &&
           mParagraphStyleID == other.mParagraphStyleID;
}
