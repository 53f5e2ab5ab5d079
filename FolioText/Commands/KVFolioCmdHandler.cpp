#include "FolioText/Commands/KVFolioCmdHandler.h"

#include <climits>

#include "Common/UI/KVCommandUIObject.h"

// First form: the interface the views, toolbar and menus build on; the commands follow.
KVFolioCmdHandler::~KVFolioCmdHandler() = default;

bool KVFolioCmdHandler::UpdateCommand(KVCommandUIObject&) { return false; }
void KVFolioCmdHandler::UpdatePasteUI(KVCommandUIObject& item) { item.SetEnabled(false); }
KVGenericRange<int> KVFolioCmdHandler::PasteScrap() { return {INT_MAX, 0}; }
KVGenericRange<int> KVFolioCmdHandler::Paste() { return {INT_MAX, 0}; }
void KVFolioCmdHandler::Copy() {}
void KVFolioCmdHandler::Cut() {}
void KVFolioCmdHandler::DeleteRange(const KVGenericRange<int>&) {}
void KVFolioCmdHandler::UpdateCopyUI(KVCommandUIObject& item) { item.SetEnabled(false); }
void KVFolioCmdHandler::UpdateCutUI(KVCommandUIObject& item) { item.SetEnabled(false); }
void KVFolioCmdHandler::UpdateEditableUI(KVCommandUIObject& item) { item.SetEnabled(false); }
void KVFolioCmdHandler::EnableUI(KVCommandUIObject& item) { item.SetEnabled(true); }
bool KVFolioCmdHandler::IsReadOnly() const { return true; }
void KVFolioCmdHandler::ToggleInvisibles() {}
void KVFolioCmdHandler::UpdateInvisiblesUI(KVCommandUIObject& item) { item.SetEnabled(true); }
void KVFolioCmdHandler::AlignLeft() {}
void KVFolioCmdHandler::AlignCenter() {}
void KVFolioCmdHandler::AlignRight() {}
void KVFolioCmdHandler::AlignFull() {}
void KVFolioCmdHandler::UpdateAlignmentUI(KVCommandUIObject& item, int) { item.SetEnabled(true); }
void KVFolioCmdHandler::SingleSpace() {}
void KVFolioCmdHandler::OneAndOneHalfSpace() {}
void KVFolioCmdHandler::DoubleSpace() {}
void KVFolioCmdHandler::UpdateSpacingUI(KVCommandUIObject& item, std::int32_t) { item.SetEnabled(true); }
void KVFolioCmdHandler::VeryTightLeading() {}
void KVFolioCmdHandler::TightLeading() {}
void KVFolioCmdHandler::RegularLeading() {}
void KVFolioCmdHandler::LooseLeading() {}
void KVFolioCmdHandler::UpdateLeadingUI(KVCommandUIObject& item, int) { item.SetEnabled(true); }
void KVFolioCmdHandler::TogglePageBreak() {}
void KVFolioCmdHandler::UpdatePageBreakUI(KVCommandUIObject& item) { item.SetEnabled(true); }
void KVFolioCmdHandler::SetSpaceBefore(int) {}
void KVFolioCmdHandler::UpdateSpaceBeforeUI(KVCommandUIObject& item, int) { item.SetEnabled(true); }
void KVFolioCmdHandler::SpaceBeforeOther() {}
void KVFolioCmdHandler::UpdateSpaceBeforeOtherUI(KVCommandUIObject& item) { item.SetEnabled(true); }
void KVFolioCmdHandler::UpdateFontUI(KVCommandUIObject& item, const std::string&) { item.SetEnabled(false); }
void KVFolioCmdHandler::ShowFontDialog() {}
void KVFolioCmdHandler::UpdateSizeUI(KVCommandUIObject& item, int) { item.SetEnabled(false); }
void KVFolioCmdHandler::SetSize(const std::string&) {}
void KVFolioCmdHandler::SetOtherSize() {}
void KVFolioCmdHandler::UpdateTextColorUI(KVCommandUIObject& item, const KVColor&) { item.SetEnabled(true); }
void KVFolioCmdHandler::UpdateHighlightColorUI(KVCommandUIObject& item, const KVColor&) { item.SetEnabled(true); }
void KVFolioCmdHandler::ApplyTextColor(const KVColor&) {}
void KVFolioCmdHandler::ApplyHighlightColor(const KVColor&) {}
void KVFolioCmdHandler::UpdateStyleUI(KVCommandUIObject& item, std::int32_t) { item.SetEnabled(false); }
void KVFolioCmdHandler::ToggleStyle(std::int32_t) {}
void KVFolioCmdHandler::ToggleCase() {}
void KVFolioCmdHandler::InsertImage() {}
KVFontDesc KVFolioCmdHandler::GetSelectionFontDesc() const { return {}; }
KVParagraphDesc KVFolioCmdHandler::GetSelectionParagraphDesc() const { return {}; }

void KVFolioCmdHandlerWithImages::UpdatePasteUI(KVCommandUIObject& item) { item.SetEnabled(GetText() != nullptr); }
KVGenericRange<int> KVFolioCmdHandlerWithImages::Paste() { return KVFolioCmdHandler::Paste(); }
