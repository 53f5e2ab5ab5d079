#pragma once
// KVXMLScratchScript: the short-lived script through which an embedded text is written or read.

#include <memory>

class KVScript;
class KVSPTextParts;

// A script of its own, with no document, whose text is laid out in the owner text's view
// rectangle and typed by a copy of the owner script's element definitions, so that an embedded
// text goes through the same screenplay codec as the main text. It lives for one write or one read.
class KVXMLScratchScript {
public:
    explicit KVXMLScratchScript(KVSPTextParts& owner);
    KVXMLScratchScript(const KVXMLScratchScript&) = delete;
    KVXMLScratchScript& operator=(const KVXMLScratchScript&) = delete;
    ~KVXMLScratchScript();

    // The scratch text finds the notes anchored in it among the owner text's notes, which
    // outlive it.
    void ShareScriptNotes();

    KVScript& GetScript() const { return *mScript; }
    KVSPTextParts& GetText() const;

private:
    KVSPTextParts& mOwner;
    std::unique_ptr<KVScript> mScript;
};
