#pragma once
// Test support for the engine document stream: a fixture with its own memory manager, engine
// globals (only what the stream layer reads) and a document record in a memory reference, and
// helpers that move bytes between vectors and references.

#include "engine/core/TEFailure.h"
#include "engine/core/TEGlobals.h"
#include "engine/document/TEDocument.h"
#include "engine/memory/TEMemory.h"
#include "engine/stream/TEStreamItems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TextEngine::Testing {

using Bytes = std::vector<std::uint8_t>;

// "AB" -> {0x41, 0x42}; a convenience for golden streams mixing text and bytes.
Bytes Text(const std::string& text);
Bytes Concat(std::initializer_list<Bytes> parts);

class StreamFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    MemoryGlobals* Memory() { return &mState->memory; }
    EngineGlobals* Globals() { return &mState->globals; }
    Document* Doc() { return mDoc; }
    MemoryRef DocRef() { return mDocRef; }

    MemoryRef NewBytes(const Bytes& bytes);
    Bytes BytesOf(MemoryRef ref);
    // Items written by `write` into a fresh buffer and finished.
    Bytes Encode(const std::function<void(ItemStream*)>& write);
    // The status of `body` run in a failure frame (0 when it finished).
    Status StatusOf(const std::function<void()>& body);

private:
    struct State {
        MemoryGlobals memory{};
        EngineGlobals globals{};
    };
    std::unique_ptr<State> mState = std::make_unique<State>();
    MemoryRef mDocRef = nullptr;
    Document* mDoc = nullptr;
};

}  // namespace TextEngine::Testing
