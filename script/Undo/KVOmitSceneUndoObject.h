#pragma once
// KVOmitSceneUndoObject: the undo record of omitting a scene or restoring an omitted one.

#include <memory>
#include <string>

#include "script/Undo/KVKorvelFolioUndo.h"

// Undoes like any edit of the screenplay text, then has the script rebuild its scene list, which
// the omitted scene left or rejoined; the record that redoes it does the same.
class KVOmitSceneUndoObject : public KVKorvelFolioUndo {
public:
    // The undo name: this entry of the string list "Korvel".
    static constexpr int kNameIndex = 546;
    static constexpr const char* kNameList = "Korvel";

    explicit KVOmitSceneUndoObject(KVSPText* text);

    std::unique_ptr<KVUndoObject> Undo() override;
    std::string GetName() const override;

protected:
    std::unique_ptr<KVFolioUndo> CreateReverse() const override;
};
