#pragma once
// KVUndoStrings: the "Korvel" string file text with the undo words and the fallback undo titles at
// their identifiers' places, for tests that read them without the program's string files.

#include <string>
#include <vector>

#include "Common/Strings/KVStringIDs.h"

namespace kvtest {

inline std::string UndoStringText() {
    namespace ids = KVStrings::Korvel;
    std::vector<std::string> texts(static_cast<std::size_t>(ids::kCantRedoTitle.GetIndex()) + 1, "-");
    texts[static_cast<std::size_t>(ids::kUndoWord.GetIndex())] = "Undo";
    texts[static_cast<std::size_t>(ids::kRedoWord.GetIndex())] = "Redo";
    texts[static_cast<std::size_t>(ids::kCantUndoTitle.GetIndex())] = "Can't Undo";
    texts[static_cast<std::size_t>(ids::kCantRedoTitle.GetIndex())] = "Can't Redo";
    std::string text = "##Korvel\n";
    for (const std::string& line : texts) text += line + "\n";
    return text;
}

}  // namespace kvtest
