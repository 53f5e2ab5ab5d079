#include "tests/FolioText/support/FTTextFixture.h"

#include "Common/App/KVApp.h"

namespace FolioTesting {

void FTTextFixture::SetUp() {
    FTWrapperFixture::SetUp();
    KVApp::SetApp(&mApp);
}

void FTTextFixture::TearDown() {
    KVApp::SetApp(nullptr);
    FTWrapperFixture::TearDown();
}

}  // namespace FolioTesting
