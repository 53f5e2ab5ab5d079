#pragma once
// The program set up once for the screenplay readers' fuzz targets and for the tests that replay
// their seeds: a started engine with the embedded-object support, an application, US Letter
// pages, a clipboard in memory, alerts answered with their first button and progress shown
// nowhere.

#include <memory>

namespace scfuzz {

class SCFuzzProgram {
public:
    SCFuzzProgram();
    ~SCFuzzProgram();
    SCFuzzProgram(const SCFuzzProgram&) = delete;
    SCFuzzProgram& operator=(const SCFuzzProgram&) = delete;

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace scfuzz
