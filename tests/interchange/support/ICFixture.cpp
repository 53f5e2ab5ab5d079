/*
 * Puts a recording dialog factory in place of the current one for the length of each test, around
 * the open-script fixture's own setup and teardown.
 */
#include "tests/interchange/support/ICFixture.h"

namespace InterchangeTesting {

void ICFixture::SetUp() {
    SCOpenScriptFixture::SetUp();
    auto dialogs = std::make_unique<ICDialogFactory>();
    // The plain pointer is taken before ownership moves away, so that tests can still reach the
    // factory's settings.
    mDialogs = dialogs.get();
    mPreviousDialogs = KVDialogFactory::ExchangeInstance(std::move(dialogs));
}

void ICFixture::TearDown() {
    KVDialogFactory::ExchangeInstance(std::move(mPreviousDialogs));
    mDialogs = nullptr;
    SCOpenScriptFixture::TearDown();
}

KVMemObject ICFixture::BlockOf(const std::string& bytes) {
    KVMemObject block(static_cast<int>(bytes.size()));
    if (!bytes.empty()) block.Write(bytes.data(), static_cast<int>(bytes.size()));
    block.SetPosition(0);
    return block;
}

std::vector<ScriptTesting::SCParagraph> ICFixture::Paragraphs() {
    return ScriptTesting::ParagraphsOf(*mScript);
}

}  // namespace InterchangeTesting
