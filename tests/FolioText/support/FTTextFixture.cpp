#include "tests/FolioText/support/FTTextFixture.h"

#include "Common/App/KVApp.h"
#include "FolioText/Utils/KVTextEngineStart.h"
#include "FolioText/Wrapper/KVFolioTextHooks.h"

namespace FolioTesting {

void FTTextFixture::SetUp() {
    FTWrapperFixture::SetUp();
    // As the application's engine start does for the text objects.
    KVFolioUtils::InstallEmbeddedObjectSupport(Globals());
    KVFolioTextHooks::InstallNewTextStyleHook(Globals());
    KVApp::SetApp(&mApp);
}

void FTTextFixture::TearDown() {
    KVApp::SetApp(nullptr);
    FTWrapperFixture::TearDown();
}

}  // namespace FolioTesting
