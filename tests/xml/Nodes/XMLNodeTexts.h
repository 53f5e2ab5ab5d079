#pragma once
// Helpers of the feature-node tests: texts with header fields, and nodes written into or read from
// a document's root element (made with the documents of XMLNodeTesting.h).

#include <functional>
#include <memory>
#include <string>

#include "Common/Fonts/KVFontDesc.h"
#include "FolioText/Text/KVFolioText.h"
#include "xml/Cursor/KVXML.h"

namespace xmlnodes {

// The text's characters with every embedded object as "[name]" (a header field's name, "?" for
// another object).
std::string Describe(KVFolioText& text);
// Appends a header field of the kind at the end of the text, in the format over what is there.
void AppendField(KVFolioText& text, int kind, const KVFontDesc& format = {});
// Appends the characters at the end of the text.
void AppendText(KVFolioText& text, const std::string& characters);

// The document serialised, without the XML declaration before the root.
std::string Body(KVXML& document);
// What `write` writes under the root, serialised without the declaration; the test fails when
// the cursor is not back on the root afterwards.
std::string WriteUnderRoot(const std::function<void(KVXML&)>& write);
// Parses the text and runs `read` with the cursor on the root; the test fails when the cursor is
// not back on the root afterwards.
void ReadFromRoot(const std::string& xml, const std::function<void(KVXML&)>& read);

}  // namespace xmlnodes
