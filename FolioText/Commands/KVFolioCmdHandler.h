#pragma once
// KVFolioCmdHandler: the formatting and clipboard commands of one text, and the validation of their
// menu items, toolbar items and controls.

#include <cstdint>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/UI/KVClipboardType.h"

class KVCommandUIObject;
class KVFolioText;

// Made on the stack around a text for one action or one validation; holds nothing but the text
// (not owned, may be null: then every action does nothing and validation sees an empty selection).
// Every change runs in an undo scope whose type names the step and reports its usage event first.
class KVFolioCmdHandler {
public:
    // Undo types of the steps.
    static constexpr int kPasteUndo = 4;
    static constexpr int kFontUndo = 5;
    static constexpr int kSizeUndo = 6;
    static constexpr int kStyleUndo = 7;
    static constexpr int kAlignmentUndo = 8;
    static constexpr int kSpacingUndo = 9;
    static constexpr int kLeadingUndo = 10;
    static constexpr int kDeleteRangeUndo = 11;
    static constexpr int kColorUndo = 15;
    static constexpr int kPageBreakUndo = 19;
    static constexpr int kToggleCaseUndo = 21;
    static constexpr int kSpaceBeforeUndo = 22;

    // Paragraph values.
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignCenter = 1;
    static constexpr int kAlignRight = 2;
    static constexpr int kAlignFull = 3;
    static constexpr std::int32_t kSingleSpacing = 0;
    static constexpr std::int32_t kOneAndOneHalfSpacing = 0x18000;
    static constexpr std::int32_t kDoubleSpacing = 0x20000;
    static constexpr int kVeryTightLeading = -2;
    static constexpr int kTightLeading = -1;
    static constexpr int kRegularLeading = 0;
    static constexpr int kLooseLeading = 1;
    // Bounds of the entries of "other size" and "other space before".
    static constexpr int kMinOtherSize = 1;
    static constexpr int kMaxOtherSize = 200;
    static constexpr int kMaxSpaceBeforeLines = 30;
    // The selection's font description is read over at most this many characters.
    static constexpr int kFontDescLimit = 10000;
    // The clipboard type of a list of file names (the system's file list).
    static constexpr const char* kFileNamesType = KVClipboardType::kFileNamesTypeString;
    // The titles of the invisibles item.
    static constexpr const char* kHideInvisiblesTitle = "Hide Invisibles";
    static constexpr const char* kShowInvisiblesTitle = "Show Invisibles";

    // Whether a point size is one a text takes (1 .. 200).
    static bool IsValidSize(int size) { return size >= kMinOtherSize && size <= kMaxOtherSize; }

    explicit KVFolioCmdHandler(KVFolioText* text) : mText(text) {}
    virtual ~KVFolioCmdHandler();
    KVFolioCmdHandler(const KVFolioCmdHandler&) = delete;
    KVFolioCmdHandler& operator=(const KVFolioCmdHandler&) = delete;

    virtual KVFolioText* GetText() const { return mText; }

    // The handler's own validation by command id (copy 1405, bold 402, cut 5012, 1451, paste
    // 5013); false, the item untouched, when the id is not its own.
    bool UpdateCommand(KVCommandUIObject& item);
    // The validation of the formatting items of a text view by command id: invisibles, copy, page
    // break, editable, cut, alignment, spacing, leading, space before (the title's number), the
    // styles, sizes (the title's number) and font names (the title). The colour items (whose
    // titles name colours of the colour menus) are left to the caller. False, the item
    // untouched, for any other id.
    bool UpdateFormatCommand(KVCommandUIObject& item);

    // Clipboard.
    virtual void UpdatePasteUI(KVCommandUIObject& item);
    virtual KVGenericRange<int> PasteScrap();
    // The pasted range; {INT_MAX, 0} when nothing was pasted.
    virtual KVGenericRange<int> Paste();
    void Copy();
    void Cut();
    void DeleteRange(const KVGenericRange<int>& range);
    void UpdateCopyUI(KVCommandUIObject& item);
    void UpdateCutUI(KVCommandUIObject& item);
    void UpdateEditableUI(KVCommandUIObject& item);
    void EnableUI(KVCommandUIObject& item);
    bool IsReadOnly() const;

    // Invisibles.
    void ToggleInvisibles();
    void UpdateInvisiblesUI(KVCommandUIObject& item);

    // Paragraph formats.
    void AlignLeft();
    void AlignCenter();
    void AlignRight();
    void AlignFull();
    void UpdateAlignmentUI(KVCommandUIObject& item, int alignment);
    void SingleSpace();
    void OneAndOneHalfSpace();
    void DoubleSpace();
    void UpdateSpacingUI(KVCommandUIObject& item, std::int32_t spacing);
    void VeryTightLeading();
    void TightLeading();
    void RegularLeading();
    void LooseLeading();
    void UpdateLeadingUI(KVCommandUIObject& item, int leading);
    void TogglePageBreak();
    void UpdatePageBreakUI(KVCommandUIObject& item);
    // Lines outside 0 .. 30 are refused (nothing changes).
    void SetSpaceBefore(int lines);
    void UpdateSpaceBeforeUI(KVCommandUIObject& item, int lines);
    // Asks for the lines (0 .. 30; a larger entry counts as 30, a negative one as 0).
    void SpaceBeforeOther();
    void UpdateSpaceBeforeOtherUI(KVCommandUIObject& item);

    // Character formats.
    void UpdateFontUI(KVCommandUIObject& item, const std::string& fontName);
    void ShowFontDialog();
    void UpdateSizeUI(KVCommandUIObject& item, int size);
    // A size that is no number or outside 1 .. 200 is refused (nothing changes).
    void SetSize(const std::string& sizeText);
    // Asks for a size from 1 to 200.
    void SetOtherSize();
    void UpdateTextColorUI(KVCommandUIObject& item, const KVColor& color);
    void UpdateHighlightColorUI(KVCommandUIObject& item, const KVColor& color);
    void ApplyTextColor(const KVColor& color);
    void ApplyHighlightColor(const KVColor& color);
    void UpdateStyleUI(KVCommandUIObject& item, std::int32_t styleBits);
    // Style bits 0 make the selection plain; other bits are removed from the whole selection when
    // its first 10,000 characters have any of them, else set on the whole selection.
    void ToggleStyle(std::int32_t styleBits);
    // Swaps the case of the ASCII letters of the selection; other characters stay.
    void ToggleCase();

    void InsertImage();

    // The selection's formats: the font description over at most its first 10,000 characters.
    KVFontDesc GetSelectionFontDesc() const;
    KVParagraphDesc GetSelectionParagraphDesc() const;

private:
    void SetParagraphField(int undoType, const char* eventName, const KVParagraphDesc& desc);
    // Enabled; checked when the state holds.
    static void EnableAndCheck(KVCommandUIObject& item, bool checked);
    bool HasSelection() const;
    // The number of lines of the selection's space before; nothing when it differs over the
    // selection.
    bool GetSpaceBeforeLines(int& lines) const;

    KVFolioText* mText;
};

// The handler of texts that take pasted images and file names.
class KVFolioCmdHandlerWithImages : public KVFolioCmdHandler {
public:
    using KVFolioCmdHandler::KVFolioCmdHandler;
    void UpdatePasteUI(KVCommandUIObject& item) override;
    KVGenericRange<int> Paste() override;
};
