#pragma once
// KVTextPaneCommandFactory: makes the commands of a text pane from their command ids.

#include <optional>
#include <span>

#include "Common/UI/KVCommand.h"

class KVTextInterface;
class KVTextPane;

// Stateless; a display owns one (the script pane installs its own subclass). The table says which
// command an id stands for; the commands themselves belong to the editing-command and
// writing-aid layers above this one, which install their makers in KVTextPaneCommandMaker.
class KVTextPaneCommandFactory {
public:
    enum class CommandKind {
        kSpellingSuggestion,
        kLearn,
        kIgnoreAll,
        kIgnoreWord,
        kDeleteRepeatedWord,
        kCapitalizeWord,
        kCut,
        kCopy,
        kPaste,
        kClear,
        kSelectAll,
        kFindReplace,
        kTheme,
    };
    // Ids first to last (inclusive) stand for the kind.
    struct Row {
        int first;
        int last;
        CommandKind kind;
    };
    // What a command is made with: the spelling commands take the pane (the suggestion command
    // also the suggestion index), the text commands the pane's text, the find and theme commands
    // their command id.
    struct Request {
        CommandKind kind;
        KVTextPane& pane;
        KVTextInterface* text;
        int commandID;
        int suggestionIndex;
    };

    // The first suggestion command id; suggestion n has this id plus n.
    static constexpr int kFirstSuggestionID = 1250;

    KVTextPaneCommandFactory() = default;
    KVTextPaneCommandFactory(const KVTextPaneCommandFactory&) = delete;
    KVTextPaneCommandFactory& operator=(const KVTextPaneCommandFactory&) = delete;
    virtual ~KVTextPaneCommandFactory() = default;

    // The command for the id, made with the pane; an empty handle when the id is not in the table.
    virtual KVCommand CreateCommand(int commandID, KVTextPane& pane);

    // The table, in the order it is searched.
    static std::span<const Row> GetTable();
    // The kind an id stands for; nullopt for an id not in the table.
    static std::optional<CommandKind> KindOf(int commandID);
};
