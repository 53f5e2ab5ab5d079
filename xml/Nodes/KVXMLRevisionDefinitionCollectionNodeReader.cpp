/*
 * Builds one revision set per child element and replaces unusable attributes one by one, so that
 * only the id can cost a whole set. The ids seen and the count of dropped values carry over from
 * one ReadItem call to the next, which ties a reader object to a single collection.
 */
#include "xml/Nodes/KVXMLRevisionDefinitionCollectionNodeReader.h"

#include <string>

#include "Common/Strings/KVString.h"
#include "xml/Cursor/KVXML.h"
#include "xml/Values/KVXMLUtils.h"

const KVColor KVXMLRevisionDefinitionCollectionNodeReader::kDefaultMarkColor{65535, 32382, 31097};

KVColor KVXMLRevisionDefinitionCollectionNodeReader::PageColorForName(const std::string& name) {
    KVString lower(name);
    lower.ToLower();
    for (const KVRevisionObject::PageColor& page : KVRevisionObject::GetStandardPageColors()) {
        // An entry with an empty word has to be passed over, since find would report it in every
        // name. The table's order decides, not the name's: "Pink over Blue" gives blue.
        if (*page.word != '\0' && lower.StdString().find(page.word) != std::string::npos) return page.color;
    }
    return KVColor::White;
}

void KVXMLRevisionDefinitionCollectionNodeReader::ReadItem() {
    const KVXML& document = GetDocument();
    // The id enters mIDs only after the range tests, because || stops at the first true operand.
    // Of two sets with id 3, the first one read stays.
    const int id = KVString(document.GetAttribute("ID")).ToInt();
    // Text carries its set's id in a 16-bit style entry: a set beyond it could mark nothing.
    if (id <= 0 || id > KVRevisionObject::kMaxID || !mIDs.insert(id).second) {
        ++mDropped;
        return;
    }

    KVRevisionObject revision;
    revision.SetID(id);
    std::string name = document.GetAttribute("Name");
    if (name.empty()) name = kDefaultName;
    revision.SetName(name);

    const std::string pageColor = document.GetAttribute("PageColor");
    const KVColor filed =
        KVXMLUtils::IsColorString(pageColor) ? KVXMLUtils::ToColor(pageColor) : KVColor::Unset;
    revision.SetPageColor(KVRevisionObject::IsStandardPageColor(filed) ? filed : PageColorForName(name));

    const std::string color = document.GetAttribute("Color");
    revision.SetColor(KVXMLUtils::IsColorString(color) ? KVXMLUtils::ToColor(color) : kDefaultMarkColor);
    // A colour given that is none is replaced by the default (a missing one is not damage).
    if (!color.empty() && !KVXMLUtils::IsColorString(color)) ++mDropped;
    revision.SetStyle(KVXMLUtils::ToStyle(document.GetAttribute("Style")));
    const std::string mark = document.GetAttribute("Mark");
    revision.SetMark(mark.empty() ? KVRevisionObject::kDefaultMark : mark);
    revision.SetFullRevision(KVXMLUtils::ToBool(document.GetAttribute("FullRevision"), false));
    mRevisions.push_back(revision);
}
