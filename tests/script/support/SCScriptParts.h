#pragma once
// Stand-ins for the kinds of the feature libraries that a script owns, and a factory that makes
// them, for tests of the screenplay model (which links none of those libraries).

#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVUUID.h"
#include "script/Characters/Filters/KVFilterSetManager.h"
#include "script/Characters/Filters/KVNavCharacterFilterSetHasher.h"
#include "script/Script/KVScriptPartsFactory.h"
#include "script/Typing/KVTypedCharacterHandler.h"

namespace ScriptTesting {

// The makings and releases of the stand-ins, in order ("board 0 made", "tag manager released").
using SCPartsLog = std::vector<std::string>;

// Adds "<what> made" to the log now and "<what> released" when it goes.
class SCLoggedPart {
public:
    SCLoggedPart(std::shared_ptr<SCPartsLog> log, std::string what);
    virtual ~SCLoggedPart();
    SCLoggedPart(const SCLoggedPart&) = delete;
    SCLoggedPart& operator=(const SCLoggedPart&) = delete;

private:
    std::shared_ptr<SCPartsLog> mLog;
    std::string mWhat;
};

}  // namespace ScriptTesting

class KVDisplayBoard : public ScriptTesting::SCLoggedPart {
public:
    KVDisplayBoard(std::shared_ptr<ScriptTesting::SCPartsLog> log, int type, KVScript& script);
    const int type;
    KVScript* const script;
    const KVUUID subscriberID = KVUUID::Create();
};

class KVTagManager : public ScriptTesting::SCLoggedPart {
public:
    KVTagManager(std::shared_ptr<ScriptTesting::SCPartsLog> log, KVSPText& madeWith);
    KVSPText* const text;
};

class KVMacroHandler : public ScriptTesting::SCLoggedPart, public KVTypedCharacterHandler {
public:
    KVMacroHandler(std::shared_ptr<ScriptTesting::SCPartsLog> log, KVSPText& madeWith);
    bool HandleTypedCharacter(KVSPText&, char16_t) override { return false; }
    KVSPText* const text;
};

namespace ScriptTesting {

// A filter-set store that logs its making and release.
class SCLoggedFilterSetManager : public SCLoggedPart,
                                 public KVFilterSetManager<KVNavCharacterFilterSetHasher> {
public:
    using SCLoggedPart::SCLoggedPart;
};

// Makes the stand-ins, each logged.
class SCPartsFactory : public KVScriptPartsFactory {
public:
    explicit SCPartsFactory(std::shared_ptr<SCPartsLog> log) : mLog(std::move(log)) {}

    KVDisplayBoardEntry CreateDisplayBoard(KVScript& script, int boardType) override;
    std::shared_ptr<KVTagManager> CreateTagManager(KVSPText& text) override;
    std::shared_ptr<KVTypedCharacterHandler> CreateMacroHandler(KVSPText& text) override;

private:
    std::shared_ptr<SCPartsLog> mLog;
};

// Installs an SCPartsFactory writing to `log` for its lifetime.
class SCScopedPartsFactory {
public:
    SCScopedPartsFactory();
    std::shared_ptr<SCPartsLog> log = std::make_shared<SCPartsLog>();

private:
    KVScriptPartsFactoryScope mScope;
};

}  // namespace ScriptTesting
