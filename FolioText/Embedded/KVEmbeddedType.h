#pragma once
// EmbeddedType: the type codes of the objects a text carries as embedded references.

#include <cstdint>

// Stored as an int32 at the head of every reference's record; 0 names no reference and 6 is
// never used. Codes 7 and above also store the reference's user data.
enum EmbeddedType : std::int32_t {
    kNoEmbeddedType = 0,
    kNoteAnchorType = 1,
    kHeaderFieldType = 2,
    kDualDialogueType = 3,
    kOmittedSceneType = 4,
    kImageType = 5,
    kSceneSummaryType = 7,
};

// The first type code whose references stream their user data.
inline constexpr std::int32_t kFirstTypeWithUserData = kSceneSummaryType;
