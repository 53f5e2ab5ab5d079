#pragma once
// KVXMLSPPageLayoutNode: the page settings of a screenplay.

#include "xml/Nodes/KVXMLPageLayoutNode.h"

class KVSPTextParts;

// The paged text's settings, then the screenplay's switch that lets dialogue and action break at
// sentence ends and, in the child "AutoCastList", the element the cast list is made of.
class KVXMLSPPageLayoutNode : public KVXMLPageLayoutNode {
public:
    static constexpr const char* kCastListChild = "AutoCastList";

    // Neither is owned.
    KVXMLSPPageLayoutNode(KVXML& document, KVSPTextParts& text);

protected:
    void ReadContent() override;
    void WriteContent() override;
    KVMultiPageText& GetText() const override;

private:
    void ReadCastListElement();

    KVSPTextParts& mText;
};
