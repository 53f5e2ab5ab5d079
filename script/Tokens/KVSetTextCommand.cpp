#include "script/Tokens/KVSetTextCommand.h"

#include "FolioText/Tokens/KVCommandTarget.h"

KVSetTextCommand::KVSetTextCommand(KVCommandTarget* text, const KVString& replacement,
                                   KVGenericRange<int> range, bool keepStyle, SmartQuotes smartQuotes)
    : mText(TextToSend(text, replacement, smartQuotes)),
      mKeepStyle(keepStyle),
      mToken(text, KVSPTextCommands::kSetText.name, KVBaseToken::Grouping::kClaimsNested, mText, range,
             mKeepStyle) {}

// Only a relayed command straightens its quotes; a text on its own keeps the caller's string.
std::string KVSetTextCommand::TextToSend(const KVCommandTarget* text, const KVString& replacement,
                                         SmartQuotes smartQuotes) {
    KVString sent = replacement;
    const bool relayed = text && text->GetCommandDelegate();
    if (relayed && smartQuotes == SmartQuotes::kOn) sent.StraightenQuotes();
    return sent.ToStdString();
}
