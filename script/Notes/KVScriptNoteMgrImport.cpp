/*
 * Turns embedded note references into anchored notes in two passes. The first makes a note from
 * each readable reference while all offsets still hold; the second deletes the converted
 * references' characters, after which the anchors and the selection are brought into line with the
 * shorter text.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Common/Core/KVException.h"
#include "Common/Text/KVRangeSpec.h"
#include "FolioText/Embedded/KVEmbeddedType.h"
#include "FolioText/Text/KVEmbeddedObjectRef.h"
#include "FolioText/Text/KVFolioText.h"
#include "script/Notes/KVScriptNoteEmbeddedRef.h"
#include "script/Notes/KVScriptNoteMgr.h"
#include "script/Text/KVSPText.h"

int KVScriptNoteMgr::ImportEmbeddedNotes() {
    const KVGenericRange<int> selection = mText->GetSelection();
    // Collected before anything is changed, so the search does not run over a text being edited.
    std::vector<KVEmbeddedObjectRef> found;
    mText->FindEmbeddedRef(kNoteAnchorType, KVRangeSpec(0, mText->GetTextLength()),
                           [&found](const KVEmbeddedObjectRef& marker) { found.push_back(marker); });
    std::vector<KVGenericRange<int>> converted;
    for (const KVEmbeddedObjectRef& marker : found) {
        std::unique_ptr<KVScriptNoteEmbeddedRef> reference;
        try {
            reference = std::make_unique<KVScriptNoteEmbeddedRef>(marker.GetEngineObject(), mText);
        } catch (const KVException&) {
            continue;  // a damaged reference stays as it is: nothing of it is lost
        }
        KVScriptNote* note = GetNote(CreateNote(Anchoring::kAnchored, kNewID, marker.GetOffset()));
        if (!note) continue;
        KVFolioText& text = *reference->GetText();
        note->text = text.GetText(KVRangeSpec(0, text.GetTextLength()), KVFolioText::CaseMapping::kAsStored,
                                  KVFolioText::EmbeddedMarks::kKeep)
                         .ToStdString();
        note->formatted = reference->GetText();
        // An id without a definition leaves the type empty and adds nothing to the type list, yet
        // the note still keeps the id.
        const KVNoteMarker* definition = FindMarker(reference->GetDefinitionID());
        note->type = definition ? definition->GetName() : std::string();
        if (!note->type.empty()) AddNoteType(note->type);
        note->definitionID = reference->GetDefinitionID();
        // Clears the time CreateNote gave the note, since the reference's real one is unknown.
        note->created = {};
        converted.push_back(marker.GetRange());
    }
    // From the last, so that the places of those before stay where they were found.
    for (auto range = converted.rbegin(); range != converted.rend(); ++range)
        mText->DeleteText(KVRangeSpec(*range));
    if (!converted.empty()) {
        RebuildAnchors();
        const int length = mText->GetTextLength();
        // Maps an offset from before the deletions to its place after them. With references at
        // 10-11 and 20-21, offset 25 becomes 23 and offset 10 stays 10; an offset inside a
        // reference falls to its start.
        const auto shifted = [&](int offset) {
            int moved = offset;
            for (const KVGenericRange<int>& range : converted)
                if (range.start < offset) moved -= std::min(offset, range.end) - range.start;
            return std::min(std::max(moved, 0), length);
        };
        mText->SetSelection(KVRangeSpec(shifted(selection.start), shifted(selection.end)),
                            KVFolioText::CaretDisplay::kShown);
        PostDataUpdated();
    }
    return static_cast<int>(converted.size());
}
