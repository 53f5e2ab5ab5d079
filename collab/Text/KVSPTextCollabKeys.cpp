// How keys travel in a session: a key typed without Command or Option goes as the key, typed on
// every copy with the format its sender read, and what leaving a paragraph teaches SmartType is
// learned alike on every copy.

#include "collab/Text/KVSPTextCollabCommandDelegate.h"

#include <memory>
#include <string>

#include "Common/Events/KVKey.h"
#include "Common/Fonts/KVFontDesc.h"
#include "Common/Streams/KVOStream.h"
#include "Common/Strings/KVString.h"
#include "Common/Text/KVRangeSpec.h"
#include "Common/Text/KVRangeSpecs.h"
#include "FolioText/Text/KVFolioText.h"
#include "FolioText/Tokens/KVBaseToken.h"
#include "FolioText/Tokens/KVSPTextDelegateTokenBase.h"
#include "FolioText/Tokens/KVTextCommandNames.h"
#include "collab/Session/KVCollabController.h"
#include "script/Text/KVSPElementChanges.h"
#include "script/Text/KVSPText.h"
#include "script/Tokens/KVSPTextCommands.h"
#include "script/Typing/KVSmartTypeHooks.h"

namespace {

using Names = KVTextCommandNames;

}  // namespace

// Every copy that receives a key selects the command's range afresh (the format typing takes
// comes from the text there) and applies the key's font to it before typing the key. The owner
// does the same with the font its own command carries, whether the key is its own or a
// participant's (whose font, read from that participant's copy, may say more than the font the
// owner then reads back): otherwise its copy types with a format the others never see.
void KVSPTextCollabCommandDelegate::TypeKeyAsReceived(KVSPText& text, const KVBaseToken& token) {
    if (token.GetName() != Names::kCharTyped) return;
    const auto* delegated = dynamic_cast<const KVSPTextDelegateTokenBase*>(&token);
    const KVTokenParamBase* argument = delegated ? delegated->GetArgument(4) : nullptr;
    const KVFontDesc* font = argument ? argument->GetAs<KVFontDesc>() : nullptr;
    if (!font) return;
    text.SetSelection(KVRangeSpec(text.GetSelection()), false);
    text.ApplyFontDesc(*font, KVSelectionRangeSpec(), KVFolioText::UndoRecording::kNone);
}

void KVSPTextCollabCommandDelegate::WriteKeyWithFont(KVOStream& stream, const KVBaseToken& token,
                                                     const KVFontDesc& font) {
    const auto* delegated = dynamic_cast<const KVSPTextDelegateTokenBase*>(&token);
    const auto flag = [&](std::size_t index) {
        const KVTokenParamBase* argument = delegated ? delegated->GetArgument(index) : nullptr;
        const bool* value = argument ? argument->GetAs<bool>() : nullptr;
        return value && *value;
    };
    const KVTokenParamBase* keyArgument = delegated ? delegated->GetArgument(3) : nullptr;
    const KVString* key = keyArgument ? keyArgument->GetAs<KVString>() : nullptr;
    const KVBaseToken::Grouping grouping =
        token.IsGrouping() ? KVBaseToken::Grouping::kClaimsNested : KVBaseToken::Grouping::kSingle;
    // A token over no text: it is only written, never offered.
    auto copy = KVSPTextCommands::Make(nullptr, grouping, KVSPTextCommands::kCharTyped, flag(0), flag(1),
                                       flag(2), key ? *key : KVString(), KVFontDesc(font));
    stream.WriteObject(copy);
}

// A key typed without Command or Option travels as the key, whatever it does to the text: its
// effects (an element changed by Tab or Return, say) are what every copy recomputes from the key.
// A key with Command or Option stands for a menu command, whose own commands travel instead (a
// paste carries what is pasted, not the key that pasted the clipboard).
bool KVSPTextCollabCommandDelegate::IsPlainKey(const KVBaseToken& token) {
    if (token.GetName() != Names::kCharTyped) return false;
    const auto* delegated = dynamic_cast<const KVSPTextDelegateTokenBase*>(&token);
    if (!delegated) return false;
    const KVTokenParamBase* command = delegated->GetArgument(0);
    const KVTokenParamBase* option = delegated->GetArgument(1);
    const bool* commandDown = command ? command->GetAs<bool>() : nullptr;
    const bool* optionDown = option ? option->GetAs<bool>() : nullptr;
    return commandDown && optionDown && !*commandDown && !*optionDown;
}

bool KVSPTextCollabCommandDelegate::LeavesParagraph(const KVBaseToken& token) {
    const auto* delegated = dynamic_cast<const KVSPTextDelegateTokenBase*>(&token);
    if (!delegated) return false;
    if (token.GetName() == Names::kCharTyped) {
        const KVTokenParamBase* argument = delegated->GetArgument(3);
        const KVString* key = argument ? argument->GetAs<KVString>() : nullptr;
        return key && IsLeavingKey(*key);
    }
    if (token.GetName() == Names::kTypeText) {
        const KVTokenParamBase* argument = delegated->GetArgument(0);
        const std::string* typed = argument ? argument->GetAs<std::string>() : nullptr;
        return typed && BreaksParagraph(*typed);
    }
    return false;
}

bool KVSPTextCollabCommandDelegate::IsLeavingKey(const KVString& key) {
    if (key.IsEmpty()) return false;
    const std::int32_t code = KVKey(key.ToStdString()).GetKeyCode();
    return code == KVKey::kEnter || code == KVKey::kTab;
}

bool KVSPTextCollabCommandDelegate::DropsReceivedSpace(const KVString& key) {
    std::shared_ptr<KVCollabController> controller = mController.lock();
    if (!controller || !controller->IsDocumentOwner(0) || !mCommandContext ||
        mCommandContext->origin == controller->GetLocalId() || key.ToStdString() != " ")
        return false;
    return KVSPElementChanges::Of(Text()).IsParagraphEffectivelyEmpty();
}

void KVSPTextCollabCommandDelegate::LearnLeftParagraph(KVSPText& text, bool leaves) {
    if (leaves) KVSmartTypeHooks::GetInstance().LearnParagraphAtSelection(text);
}
