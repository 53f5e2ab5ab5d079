#pragma once
// KVScriptPartsFactory: makes the objects a script owns on behalf of the libraries above the model.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "Common/Core/KVAbstractSingleton.h"
#include "Common/Core/KVUUID.h"
#include "script/Script/KVDisplayBoardEntry.h"

// Defined by the feature libraries above the screenplay model.
class KVTypedCharacterHandler;
class KVDisplayBoardOperations;
class KVTagManager;
class KVRangeSpec;
class KVScript;
class KVSPText;

// A script owns objects of subsystems that sit above script/ in the layering: its display boards
// (the story map board and the beat board) and its tag manager, and its text owns the macro handler of the
// writing aids. script/ cannot include those libraries, so it asks this factory for them; the library that
// knows the kinds (the application links them all) installs its factory once at start-up, before any script
// is made. Every object comes back in a shared pointer made where its type is complete, so the deleter
// travels with it and script/ never needs the definition.
//
// Without an installed factory a script makes none of these objects and its accessors answer
// null: the model then runs on its own (tests, tools, readers of documents) with no boards,
// tagging, navigator or writing aids, and every caller of those accessors checks for null.
class KVScriptPartsFactory : public KVAbstractSingleton<KVScriptPartsFactory> {
public:
    ~KVScriptPartsFactory() override = default;

    // The installed factory; null when none is installed.
    static KVScriptPartsFactory* GetInstalled();

    // The board of the type (0 the story map board, 1 the beat board) for the script, already
    // given the script, with the board's subscriber id; an empty board when the type is unknown.
    virtual KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) = 0;
    // The tag manager of the script's text.
    virtual std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) = 0;
    // The macro handler of the text (the writing aids' macro trigger state, which the text offers
    // every typed character), asked from the text's constructor before the text follows any
    // notification: the handler may keep the reference but must not edit the text yet.
    virtual std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText& text) = 0;

    // ---- lists ----
    // What the script may ask of the boards this factory makes (kept by the factory); null when
    // the boards need nothing of the script's item operations.
    virtual KVDisplayBoardOperations* GetBoardOperations() { return nullptr; }

    // ---- tags of rewritten text ----
    // The ids of the tag definitions the manager keeps for a tag number of its text's runs; no
    // answer (the default) when the manager cannot be asked, so that text whose tags could not be
    // attached again is not rewritten.
    virtual std::optional<std::set<KVUUID>> GetTagDefinitionIds(KVTagManager&, std::uint16_t) {
        return std::nullopt;
    }
    // Attaches the definition to the range of the manager's text.
    virtual void AddTag(KVTagManager&, const KVUUID&, const KVRangeSpec&) {}
};

// Installs a factory for its own lifetime and leaves none installed after it (for tests, which
// must not leave their factory to the next test).
class KVScriptPartsFactoryScope {
public:
    explicit KVScriptPartsFactoryScope(std::unique_ptr<KVScriptPartsFactory> factory);
    ~KVScriptPartsFactoryScope();
    KVScriptPartsFactoryScope(const KVScriptPartsFactoryScope&) = delete;
    KVScriptPartsFactoryScope& operator=(const KVScriptPartsFactoryScope&) = delete;
};
