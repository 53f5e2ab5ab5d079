#pragma once
// The wrapper fixture with an application in place, as text objects need one (the default font,
// preferences and the notification centre come through it).

#include "tests/FolioText/support/FTWrapperFixture.h"
#include "tests/support/KVStubApp.h"

namespace FolioTesting {

class FTTextFixture : public FTWrapperFixture {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    kvtest::StubApp mApp;
};

}  // namespace FolioTesting
