#pragma once
// KVXMLSceneNumberOptionsNode: how a screenplay shows its scene numbers, as "SceneNumberOptions".

class KVSceneNumberMgr;
class KVXML;

// The numbering scheme ("1A" or "A2"), the sides numbers are shown on, their positions in inches
// and their font ("FontSpec"). Made on the stack for one read or write with the cursor on the
// root, where it ends.
class KVXMLSceneNumberOptionsNode {
public:
    // Neither is owned.
    KVXMLSceneNumberOptionsNode(KVXML& document, KVSceneNumberMgr& manager)
        : mDocument(document), mManager(manager) {}
    KVXMLSceneNumberOptionsNode(const KVXMLSceneNumberOptionsNode&) = delete;
    KVXMLSceneNumberOptionsNode& operator=(const KVXMLSceneNumberOptionsNode&) = delete;

    void Write();
    // Without the element nothing changes. Otherwise each value the element holds in a usable
    // form replaces the manager's, the others stay; the font's fields present in "FontSpec" go
    // over the manager's font, which is set again also without them (an unknown family becomes
    // the fallback).
    void Read();

private:
    KVXML& mDocument;
    KVSceneNumberMgr& mManager;
};
