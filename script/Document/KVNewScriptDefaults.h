#pragma once
// KVNewScriptDefaults: what a new screenplay holds before the user types.

class KVSPDocument;

namespace KVNewScriptDefaults {

// Gives the document's new script its elements, settings and title page.
void Apply(KVSPDocument& document);

}  // namespace KVNewScriptDefaults
