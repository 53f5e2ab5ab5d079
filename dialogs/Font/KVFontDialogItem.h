#pragma once
// KVFontDialogItem: one row of the font dialog, a target whose character format it edits.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "Common/Fonts/KVFontDesc.h"

// The rows' kinds: a row shown greyed that can be neither selected nor applied, a group header,
// and a target the dialog edits.
enum class KVFontDialogItemType { kInactive = 0, kHeader = 1, kEditable = 2 };

// The window's controls, as a row is asked whether each applies to it.
enum class KVFontDialogControlID {
    kFontLabel = 0,
    kFontPopup = 1,
    kSizeLabel = 2,
    kSizeCombo = 3,
    kTextColorLabel = 4,
    kTextColorWell = 5,
    kHighlightLabel = 6,
    kHighlightColorWell = 7,
    kBoldButton = 8,
    kItalicButton = 9,
    kUnderlineButton = 10,
    kStrikeoutButton = 11,
    kCapitalizationPopup = 12,
};

// The row identifiers: which target a row edits.
namespace KVFontDialogIDs {
constexpr std::uint64_t kHeader = 0;
// "Selected Text" of a dialog made to edit the selection alone, and of every other dialog.
constexpr std::uint64_t kSelectionOnly = 1;
constexpr std::uint64_t kSelectedText = 2;
constexpr std::uint64_t kSceneNumbers = 4;
constexpr std::uint64_t kMoresAndContinueds = 5;
constexpr std::uint64_t kIndexCard = 6;
// The element at index i of the element list is row kFirstElement + i.
constexpr std::uint64_t kFirstElement = 9;
// Not a row: stands for every row.
constexpr std::uint64_t kEveryRow = std::numeric_limits<std::uint64_t>::max();
}  // namespace KVFontDialogIDs

// A row holds the target's name, the functions that read and write its font (either may be
// empty), which controls apply (empty: all) and the description being edited, which starts with
// no field valid: a row never looked at changes nothing. Copyable: an undo step keeps copies of
// its rows with the fonts they had.
class KVFontDialogItem {
public:
    using Getter = std::function<KVFontDesc()>;
    using Setter = std::function<void(const KVFontDesc&)>;
    using Predicate = std::function<bool(KVFontDialogControlID)>;

    KVFontDialogItem(std::string name, std::uint64_t identifier, KVFontDialogItemType type, Getter getter,
                     Setter setter, Predicate predicate);

    const std::string& GetName() const { return mName; }
    std::uint64_t GetIdentifier() const { return mIdentifier; }
    KVFontDialogItemType GetType() const { return mType; }
    bool HasGetter() const { return static_cast<bool>(mGetter); }
    bool HasSetter() const { return static_cast<bool>(mSetter); }

    // The description being edited; the first time it has no valid field it is loaded from the
    // target, so a row shows its target's font when first looked at.
    const KVFontDesc& GetFontDesc();
    void SetFontDesc(const KVFontDesc& desc) { mDesc = desc; }
    // The edited description as it stands, never loaded.
    const KVFontDesc& GetEditedDesc() const { return mDesc; }
    // The target's font now (a default description without a getter).
    KVFontDesc ReadFontDesc() const;
    // Writes the description to the target when any field of it is valid.
    void ApplyFontDesc() const;
    // Calls the setter with the description (when there is a setter and any field is valid).
    void WriteFontDesc(const KVFontDesc& desc) const;
    bool HasChanges() const { return mDesc.HasAnyValid(); }
    bool IsControlEnabled(KVFontDialogControlID control) const;

private:
    std::string mName;
    std::uint64_t mIdentifier;
    KVFontDialogItemType mType;
    Getter mGetter;
    Setter mSetter;
    Predicate mPredicate;
    KVFontDesc mDesc;
};
