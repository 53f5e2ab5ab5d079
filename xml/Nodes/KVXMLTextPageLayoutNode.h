#pragma once
// KVXMLTextPageLayoutNode: the page settings of a rich-text document.

#include "xml/Nodes/KVXMLPageLayoutNode.h"

// Reads and writes "PageLayout" for the paged text of a rich-text document.
class KVXMLTextPageLayoutNode : public KVXMLPageLayoutNode {
public:
    // Neither is owned.
    KVXMLTextPageLayoutNode(KVXML& document, KVMultiPageText& text)
        : KVXMLPageLayoutNode(document), mText(text) {}

protected:
    KVMultiPageText& GetText() const override { return mText; }

private:
    KVMultiPageText& mText;
};
