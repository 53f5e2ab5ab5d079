/*
 * Swaps process-wide state in the constructor and puts it back in the destructor, with the engine
 * started first and stopped last so that what is installed in between can rely on it. The
 * application, alert presenter and dialog factory found at the start are kept in State and
 * restored. The clipboard and print factory are reset instead, and the engine globals go back to
 * null, so two instances must not overlap: the end of one would take the engine from the other.
 */
#include "tests/script/support/SCFuzzProgram.h"

#include "Common/App/KVApp.h"
#include "Common/Print/KVPrintAreaInfo.h"
#include "Common/Print/KVPrintFactory.h"
#include "Common/UI/KVClipboardImp.h"
#include "Common/UI/KVDialogFactory.h"
#include "Common/UI/KVDialogUtils.h"
#include "Common/UI/KVProgressDialog.h"
#include "Common/UI/KVProgressUpdaterImp.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioWrapper.h"
#include "engine/core/TEGlobals.h"
#include "engine/memory/TEMemory.h"
#include "tests/support/KVLetterPrintFactory.h"
#include "tests/support/KVMemoryClipboard.h"
#include "tests/support/KVStubApp.h"

namespace scfuzz {

namespace {

// Progress shown nowhere: an import runs its steps without a display, as when none can be made.
class SilentProgressUpdater : public KVProgressUpdaterImp {
public:
    void SetCaption(const std::string&) override {}

protected:
    void StartDisplay(const std::string&, bool, int, bool) override {}
    void StopDisplay() override {}
    void UpdateDisplay(int) override {}
};

class SilentDialogFactory : public KVDialogFactory {
public:
    std::unique_ptr<KVProgressDialog> CreateProgressDialog(const std::string&, ProgressModality,
                                                           ProgressCancel) override {
        return nullptr;
    }
    std::unique_ptr<KVProgressUpdaterImp> CreateProgressUpdater() override {
        // Unlike the two dialog makers, which return null, this gives a real object, so progress
        // calls still have a receiver.
        return std::make_unique<SilentProgressUpdater>();
    }
    std::unique_ptr<KVProgressDialog> CreateIndeterminateProgressDialog(const std::string&,
                                                                        const std::string&,
                                                                        std::function<void()>) override {
        return nullptr;
    }
};

}  // namespace

// The engine records are large and every block keeps their addresses: they stay where they are.
struct SCFuzzProgram::State {
    TextEngine::MemoryGlobals memory{};
    TextEngine::EngineGlobals globals{};
    kvtest::StubApp app;
    KVDialogUtils::Presenter previousPresenter;
    std::unique_ptr<KVDialogFactory> previousDialogs;
    KVApp* previousApp = nullptr;
};

SCFuzzProgram::SCFuzzProgram() : mState(std::make_unique<State>()) {
    TextEngine::InitMemoryManager(&mState->memory, 0);
    // The engine is started on the memory manager's record, so that record must be initialized
    // first.
    TextEngine::StartEngine(&mState->globals, &mState->memory);
    KVFolioWrapper::SetEngineGlobals(&mState->globals);
    KVFolioUtils::InstallEmbeddedObjectSupport(&mState->globals);
    mState->previousApp = KVApp::GetApp();
    KVApp::SetApp(&mState->app);
    KVPrintFactory::SetInstance(std::make_unique<kvtest::LetterPrintFactory>());
    // Follows the change of factory, here and in the destructor, so that no print area worked out
    // from the former one stays in use.
    KVPrintAreaInfo::Invalidate();
    KVClipboardImp::SetInstance(std::make_unique<kvtest::MemoryClipboard>());
    mState->previousPresenter = KVDialogUtils::SetPresenter([](const KVAlertRequest&) { return 0; });
    mState->previousDialogs = KVDialogFactory::ExchangeInstance(std::make_unique<SilentDialogFactory>());
}

SCFuzzProgram::~SCFuzzProgram() {
    // The silent factory comes back from the exchange and is destroyed with this statement.
    KVDialogFactory::ExchangeInstance(std::move(mState->previousDialogs));
    KVDialogUtils::SetPresenter(mState->previousPresenter);
    KVClipboardImp::Reset();
    KVPrintFactory::Reset();
    KVPrintAreaInfo::Invalidate();
    KVApp::SetApp(mState->previousApp);
    KVFolioWrapper::SetEngineGlobals(nullptr);
    // The engine stops before the memory it was started on; both records are still alive, since
    // mState goes only after this body.
    TextEngine::StopEngine(&mState->globals);
    TextEngine::ShutdownMemoryManager(&mState->memory);
}

}  // namespace scfuzz
