#pragma once
// A Qt GUI application for tests that draw glyphs (fonts need one); the suites run on
// gtest_main, so it is made on first use, on the offscreen platform unless another is set, and
// kept for the life of the process.

namespace kvtest {

void EnsureGuiApplication();

}  // namespace kvtest
