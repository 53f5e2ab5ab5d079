#pragma once
// KVNamedCast: a scene's cast list as a file names it, made into the list when first asked.

#include <memory>
#include <string>
#include <vector>

#include "script/Paragraphs/KVCastMemberList.h"

// The names of a scene's cast as a file gives them, in its order, each without arc words, and the
// order the script's cast-list rule gave at the read. A file names some four characters a scene
// and most scenes are never looked at before the first page is shown: the names are kept as read,
// and the list (names upper-cased, the first of each kept, members ordered by the rule) is made
// from them once, when the scene's cast is first asked for. Immutable once made; runs copied from
// one another share it.
struct KVNamedCast {
    std::vector<std::string> names;  // none empty
    int sortOption = 0;
    // The script's custom order when the rule asked for it; null otherwise.
    std::shared_ptr<const std::vector<std::string>> customOrder;

    // The list reading the names' members one by one and ordering them by the rule would give.
    KVCastMemberList MakeList() const;
};
