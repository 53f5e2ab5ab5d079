/*
 * Turns a text pane's request into a command object, choosing the class by the request's kind and
 * handing kinds without a case here to the base maker. Install puts this maker and its handler
 * services in place as the shared instances.
 */
#include "script/Commands/KVEditingCommandMaker.h"

#include "script/Commands/KVEditingHandlerServices.h"
#include "script/Commands/KVSpellingCommands.h"
#include "script/Commands/KVTextCommand.h"

KVCommand KVEditingCommandMaker::Make(const KVTextPaneCommandFactory::Request& request) {
    using Kind = KVTextPaneCommandFactory::CommandKind;
    switch (request.kind) {
        case Kind::kCut:
            return KVCommand(new KVCutCommand(request.text));
        case Kind::kCopy:
            return KVCommand(new KVCopyCommand(request.text));
        case Kind::kPaste:
            return KVCommand(new KVPasteCommand(request.text));
        case Kind::kClear:
            return KVCommand(new KVClearCommand(request.text));
        case Kind::kSelectAll:
            return KVCommand(new KVSelectAllCommand(request.text));
        // The only case that reads suggestionIndex, since the other kinds need no choice among
        // suggestions.
        case Kind::kSpellingSuggestion:
            return KVCommand(
                new KVSpellingSuggestionCommand(request.pane, request.text, request.suggestionIndex));
        case Kind::kLearn:
            return KVCommand(new KVLearnCommand(request.pane, request.text));
        case Kind::kIgnoreAll:
            return KVCommand(new KVIgnoreAllCommand(request.pane, request.text));
        case Kind::kIgnoreWord:
            return KVCommand(new KVIgnoreWordCommand(request.pane, request.text));
        case Kind::kDeleteRepeatedWord:
            return KVCommand(new KVDeleteRepeatedWordCommand(request.pane, request.text));
        case Kind::kCapitalizeWord:
            return KVCommand(new KVCapitalizeWordCommand(request.pane, request.text));
        // A kind added without a case above ends up here silently, so it gets whatever the base
        // maker answers.
        default:
            return KVTextPaneCommandMaker::Make(request);
    }
}

// Each call hands over newly made objects, so a second call sets new instances again.
void KVEditingCommandMaker::Install() {
    KVTextPaneCommandMaker::SetInstance(std::make_unique<KVEditingCommandMaker>());
    KVFolioCmdHandlerServices::SetInstance(std::make_unique<KVEditingHandlerServices>());
}
