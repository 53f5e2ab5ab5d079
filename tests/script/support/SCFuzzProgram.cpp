#include "tests/script/support/SCFuzzProgram.h"

#include "Common/App/KVApp.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVDialogUtils.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVMemoryClipboard.h"
#include "tests/support/KVStubApp.h"

namespace scfuzz {

// The engine records are large and every block keeps their addresses: they stay where they are.
struct SCFuzzProgram::State {
    TextEngine::MemoryGlobals memory{};
    TextEngine::EngineGlobals globals{};
    kvtest::StubApp app;
    KVDialogUtils::Presenter previousPresenter;
    KVApp* previousApp = nullptr;
};

SCFuzzProgram::SCFuzzProgram() : mState(std::make_unique<State>()) {
    TextEngine::InitMemoryManager(&mState->memory, 0);
    TextEngine::StartEngine(&mState->globals, &mState->memory);
    KVFolioWrapper::SetEngineGlobals(&mState->globals);
    KVFolioUtils::InstallEmbeddedObjectSupport(&mState->globals);
    mState->previousApp = KVApp::GetApp();
    KVApp::SetApp(&mState->app);
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    KVPrintAreaInfo::Invalidate();
    KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
    mState->previousPresenter = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
}

SCFuzzProgram::~SCFuzzProgram() {
    KVDialogUtils::SetPresenter(mState->previousPresenter);
    KVClipboardImp::Reset();
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
    KVApp::SetApp(mState->previousApp);
    KVFolioWrapper::SetEngineGlobals(nullptr);
    TextEngine::StopEngine(&mState->globals);
    TextEngine::ShutdownMemoryManager(&mState->memory);
}

}  // namespace scfuzz
