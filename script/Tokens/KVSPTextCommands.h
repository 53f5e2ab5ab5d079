#pragma once
// KVSPTextCommands: every text command with its token's argument list, and the way to make one.

#include <string>
#include <utility>

#include "Common/Fonts/KVFontDesc.h"
#include "Common/Graphics/KVColor.h"
#include "Common/Streams/KVMemObject.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVGenericRange.h"
#include "Common/Text/KVParagraphDesc.h"
#include "Common/Text/KVStyleSheetID.h"
#include "FolioText/Tokens/KVSPTextDelegateToken.h"
#include "FolioText/Tokens/KVTextCommandNames.h"

class KVElement;
class KVEmbeddedImageToText;
class KVFolioScrapText;
class KVFolioText;

// The table of text commands: each command's name bound to the one token type whose argument
// list it carries. The argument lists are the commands' wire form, read by other copies of the
// application from the name alone: never reorder, add or drop an argument. An issuer writes
//     auto token = KVSPTextCommands::Make(this, KVSPTextCommands::kDeleteText, range);
//     if (token.ShouldPerform()) ...the plain operation...
// and lets the token go when the operation is over.
namespace KVSPTextCommands {

using Range = KVGenericRange<int>;

// A command's name and, in the type, its argument list.
template <class Token>
struct Command {
    using TokenType = Token;
    const char* name;
};

template <class... Args>
using TokenOf = KVSPTextDelegateToken<Args...>;

// Command, Option and Shift held; the key's characters; the character format at the end of the
// selection.
inline constexpr Command<TokenOf<bool, bool, bool, KVString, KVFontDesc&&>> kCharTyped{
    KVTextCommandNames::kCharTyped};
// The inserted string.
inline constexpr Command<TokenOf<const std::string&>> kTypeText{KVTextCommandNames::kTypeText};
// The paragraph format, the range.
inline constexpr Command<TokenOf<const KVParagraphDesc&, Range&&>> kParagraphDesc{
    KVTextCommandNames::kParagraphDesc};
// The colour as read back from the theme.
inline constexpr Command<TokenOf<const KVColor&>> kBackgroundColor{KVTextCommandNames::kBackgroundColor};
// The character format, the range, whether undo is recorded.
inline constexpr Command<TokenOf<const KVFontDesc&, Range&&, const bool&>> kFontDesc{
    KVTextCommandNames::kFontDesc};
inline constexpr Command<TokenOf<const KVColor&>> kForegroundColor{KVTextCommandNames::kForegroundColor};
inline constexpr Command<TokenOf<const KVColor&>> kInvisiblesColor{KVTextCommandNames::kInvisiblesColor};
inline constexpr Command<TokenOf<const bool&>> kSmartQuotes{KVTextCommandNames::kSmartQuotes};
inline constexpr Command<TokenOf<const bool&>> kShowInvisibles{KVTextCommandNames::kShowInvisibles};
// The scrap bytes, the range pasted over.
inline constexpr Command<TokenOf<const KVMemObject&, Range>> kScrapMemoryPaste{
    KVTextCommandNames::kScrapMemoryPaste};
inline constexpr Command<TokenOf<const KVFolioScrapText&, Range>> kScrapPaste{
    KVTextCommandNames::kScrapPaste};
// The text, the range replaced, whether the range's style is kept. Issued by KVSetTextCommand,
// which keeps what is sent and what is performed the same.
inline constexpr Command<TokenOf<const std::string&, Range&&, const bool&>> kSetText{
    KVTextCommandNames::kSetText};
// The selected text, the range scrolled to; only informs the delegate.
inline constexpr Command<TokenOf<const std::string&, Range&&>> kScrollTo{KVTextCommandNames::kScrollTo};
// The source text, the range pasted over.
inline constexpr Command<TokenOf<KVFolioText&, Range>> kPasteText{KVTextCommandNames::kPasteText};
inline constexpr Command<TokenOf<const KVStyleSheetID&, Range&&>> kSetStyleSheetID{
    KVTextCommandNames::kSetStyleSheetID};
// The element, the range, whether the element's fix-ups are left out.
inline constexpr Command<TokenOf<const KVElement&, Range&&, const bool&>> kApplyElement{
    KVTextCommandNames::kApplyElement};
inline constexpr Command<TokenOf<>> kSmartTypeEnabled{KVTextCommandNames::kSmartTypeEnabled};
inline constexpr Command<TokenOf<Range>> kDeleteText{KVTextCommandNames::kDeleteText};
// The offset of the position.
inline constexpr Command<TokenOf<const int&>> kInsertDualDialogue{KVTextCommandNames::kInsertDualDialogue};
inline constexpr Command<TokenOf<const int&>> kExpandDualDialogue{KVTextCommandNames::kExpandDualDialogue};
inline constexpr Command<TokenOf<>> kRedo{KVTextCommandNames::kRedo};
inline constexpr Command<TokenOf<>> kUndo{KVTextCommandNames::kUndo};
// A number and a flag of the undo step.
inline constexpr Command<TokenOf<const int&, const bool&>> kStartUndoRecording{
    KVTextCommandNames::kStartUndoRecording};
inline constexpr Command<TokenOf<>> kStopUndoRecording{KVTextCommandNames::kStopUndoRecording};
// The new selection; only informs the delegate.
inline constexpr Command<TokenOf<const Range&>> kSelectionChanged{KVTextCommandNames::kSelectionChanged};
// The index of the alternate.
inline constexpr Command<TokenOf<const int&>> kChooseAlt{KVTextCommandNames::kChooseAlt};
inline constexpr Command<TokenOf<>> kAddAlt{KVTextCommandNames::kAddAlt};
inline constexpr Command<TokenOf<>> kRemoveAlt{KVTextCommandNames::kRemoveAlt};
inline constexpr Command<TokenOf<>> kNextAlt{KVTextCommandNames::kNextAlt};
inline constexpr Command<TokenOf<>> kPrevAlt{KVTextCommandNames::kPrevAlt};
// A flag and the note's id.
inline constexpr Command<TokenOf<const bool&, const int&>> kInsertScriptNote{
    KVTextCommandNames::kInsertScriptNote};
// The note's id; only informs the delegate.
inline constexpr Command<TokenOf<const int&>> kNavigateToScriptNote{
    KVTextCommandNames::kNavigateToScriptNote};
// The image record, the range.
inline constexpr Command<TokenOf<KVEmbeddedImageToText&&, const Range&>> kInsertImage{
    KVTextCommandNames::kInsertImage};

// The command's token over the text (not owned; null runs every command), claiming the commands
// issued while it runs. Arguments held by reference must be the caller's own objects, alive
// until the token goes.
template <class Token, class... Given>
Token Make(KVCommandTarget* text, const Command<Token>& command, Given&&... arguments) {
    return Token(text, command.name, KVBaseToken::Grouping::kClaimsNested, std::forward<Given>(arguments)...);
}

// The same with the grouping the issuer decides (the typing command decides it per key).
template <class Token, class... Given>
Token Make(KVCommandTarget* text, KVBaseToken::Grouping grouping, const Command<Token>& command,
           Given&&... arguments) {
    return Token(text, command.name, grouping, std::forward<Given>(arguments)...);
}

}  // namespace KVSPTextCommands
