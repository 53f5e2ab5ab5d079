/*
 * Gives the pane's shortcuts their toggle and validation functions, by binding one style bit to
 * the inherited ToggleStyle and UpdateStyleUI. Both halves of a pair must name the same bit, or an
 * item would show the state of a style other than the one it toggles.
 */
#include "FolioText/Commands/KVTextPaneCommandHandler.h"

#include "Common/Fonts/KVFontSpec.h"

void KVTextPaneCommandHandler::ToggleBold() {
    ToggleStyle(KVFontSpec::kBold);
}
void KVTextPaneCommandHandler::UpdateBoldUI(KVCommandUIObject& item) {
    UpdateStyleUI(item, KVFontSpec::kBold);
}
void KVTextPaneCommandHandler::ToggleItalic() {
    ToggleStyle(KVFontSpec::kItalic);
}
void KVTextPaneCommandHandler::UpdateItalicUI(KVCommandUIObject& item) {
    UpdateStyleUI(item, KVFontSpec::kItalic);
}
void KVTextPaneCommandHandler::ToggleUnderline() {
    ToggleStyle(KVFontSpec::kUnderline);
}
void KVTextPaneCommandHandler::UpdateUnderlineUI(KVCommandUIObject& item) {
    UpdateStyleUI(item, KVFontSpec::kUnderline);
}
void KVTextPaneCommandHandler::ToggleAllCaps() {
    ToggleStyle(KVFontSpec::kUpperCase);
}
void KVTextPaneCommandHandler::UpdateAllCapsUI(KVCommandUIObject& item) {
    UpdateStyleUI(item, KVFontSpec::kUpperCase);
}
