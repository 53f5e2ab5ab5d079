#pragma once
// KVXMLNodeReader: base of the readers of the elements inside a text.

class KVXML;
class KVXMLText;

// Made by KVXMLText::CreateNodeReader for the node under the cursor, run once and deleted. Read
// runs the hooks in a fixed order and then reads every child node with the reader the owning
// codec picks for it, so a known element nested in an unknown one is still read.
class KVXMLNodeReader {
public:
    // `owner` (not owned) makes the children's readers; null for a reader without children to read.
    KVXMLNodeReader(KVXMLText* owner, KVXML& document) : mOwner(owner), mDocument(document) {}
    KVXMLNodeReader(const KVXMLNodeReader&) = delete;
    KVXMLNodeReader& operator=(const KVXMLNodeReader&) = delete;
    virtual ~KVXMLNodeReader() = default;

    // Reads the node under the cursor and everything below it; the cursor ends on the same node.
    virtual void Read();

    // The number of nodes read by progress-counting readers in this process.
    static int GetNodesRead();
    // Counts nodes read without a reader of their own (a bulk read), with the progress their
    // readers would have posted.
    static void CountNodesRead(int count);

protected:
    // The hooks Read runs, attributes first, then the content, then what they made is applied,
    // before the children. A reader with no attributes to read or nothing to apply leaves those out.
    virtual void ReadContent() = 0;
    virtual void ReadAttributes() {}
    virtual void ApplyContent() {}
    // Counts the node; every 20th posts a progress increment of 20 steps.
    virtual void StepProgress();

    KVXML& GetDocument() const { return mDocument; }
    KVXMLText* GetOwner() const { return mOwner; }
    // Reads every child node with the reader the codec picks for it.
    void ReadChildrenWith(KVXMLText& codec);

private:
    KVXMLText* mOwner;
    KVXML& mDocument;
};
