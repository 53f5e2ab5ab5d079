#pragma once
// A test fixture with the application's text engine started (StartTextEngine) and one engine
// document of the default port; everything is stopped and freed in TearDown.

#include "engine/memory/TEMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FolioTesting {

class FTUtilsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TextEngine::MemoryRef Doc() const { return mDoc; }
    // A further document, disposed in TearDown.
    TextEngine::MemoryRef NewDoc();
    // Inserts the text at offset 0 without layout or drawing.
    static void SetText(TextEngine::MemoryRef doc, const std::u16string& text);
    static std::u16string TextOf(TextEngine::MemoryRef doc);

private:
    TextEngine::MemoryRef mDoc = nullptr;
    std::vector<TextEngine::MemoryRef> mOthers;
};

}  // namespace FolioTesting
