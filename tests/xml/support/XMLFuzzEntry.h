#pragma once
// The entry function of the native file's fuzz target (fuzz/), shared with the ordinary test that
// replays its seed corpus. It reads arbitrary bytes the way an opened native file reaches the
// program: parsed, read into a fresh document of the file's type (screenplay or rich text) and laid
// out into pages. What reads whole is saved, read into a fresh document and saved again until two
// saves in a row give the same bytes (at most three times: the first save may still settle
// defaults). The caller sets the program up (scfuzz::SCFuzzProgram) and installs the native
// format's user data readers (KVXMLUserDataCollection::Install).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tests/script/support/SCFuzzEntries.h"

namespace xmlfuzz {

// Larger inputs only slow the fuzzer down; the entry cuts its input to this.
inline constexpr std::size_t kMaxInput = 1 << 17;

// The seed corpus's folder name (tests/xml/data holds it).
inline constexpr const char* kNativeFileCorpus = "native-file-corpus";

scfuzz::Verdict ReadNativeFile(const std::uint8_t* data, std::size_t size);

// The native text of the document the text opens as, read whole and laid out; nothing when the
// text is refused.
std::optional<std::string> OpenAndSave(const std::string& text);

}  // namespace xmlfuzz
