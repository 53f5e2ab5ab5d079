// The least new script: the default elements, their style sheets defined in the text.

#include "script/Document/KVNewScriptDefaults.h"

#include <vector>

#include "script/Document/KVSPDocument.h"
#include "script/Elements/KVElementUtils.h"
#include "script/Script/KVScript.h"
#include "script/Text/KVSPText.h"

namespace KVNewScriptDefaults {

void Apply(KVSPDocument& document) {
    KVScript& script = *document.GetScript();
    std::vector<KVElement>& elements = script.GetElements().GetElements();
    elements.clear();
    KVElementUtils::AddDefaultElements(elements, KVShortcutKeys::kDigits);
    for (KVElement& element : elements)
        script.GetText()->DefineStyleSheet(element.GetFontSpec(), element.GetParagraphSpec(),
                                           KVFolioText::Redefinition::kKeep);
}

}  // namespace KVNewScriptDefaults
