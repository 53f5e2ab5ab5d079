#pragma once
// The small fresh targets the screenplay fuzz entries read into: a script with the default
// elements and its scene list, or a rich text.

#include <memory>

#include "Common/Document/KVDocument.h"

class KVFolioText;
class KVRTText;
class KVScript;

namespace scfuzz {

// A document that reads and writes nothing, to own a script.
class SCNullDocument : public KVDocument {
public:
    void Read(KVIStream&) override {}
    void Write(KVOStream&) override {}
    int GetPageCount() override { return 0; }
};

// A new empty script of its own document, with the default elements, their style sheets defined
// in its text, and its scene list.
class SmallScript {
public:
    SmallScript();
    ~SmallScript();
    SmallScript(const SmallScript&) = delete;
    SmallScript& operator=(const SmallScript&) = delete;
    KVScript& Get() { return *mScript; }

private:
    SCNullDocument mDocument;
    std::unique_ptr<KVScript> mScript;
};

enum class ScriptOrRichText { kScript, kRichText };

// The text of a small script, or a new rich text.
class SmallText {
public:
    explicit SmallText(ScriptOrRichText kind);
    ~SmallText();
    SmallText(const SmallText&) = delete;
    SmallText& operator=(const SmallText&) = delete;
    KVFolioText& Get();
    // Null for a rich text.
    KVScript* GetScript();

private:
    std::unique_ptr<SmallScript> mScript;
    std::unique_ptr<KVRTText> mRichText;
};

}  // namespace scfuzz
