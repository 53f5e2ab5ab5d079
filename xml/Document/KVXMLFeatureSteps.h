#pragma once
// KVXMLFeatureSteps: the document steps of the feature elements, each group in a file of its own.

struct KVXMLStepContext;

// Each function writes or reads one top-level element of the fixed orders (KVXMLDocumentSteps):
// a writer creates its element under the root, a reader finds its own element by name; both
// leave the cursor on the root.
namespace KVXMLFeatureSteps {

// Pictures (KVXMLImagesSteps.cpp).
void WriteImages(KVXMLStepContext& context);
void ReadImages(KVXMLStepContext& context);

// Script notes and SmartType lists (KVXMLNoteSteps.cpp).
void WriteScriptNoteDefinitions(KVXMLStepContext& context);
void ReadScriptNoteDefinitions(KVXMLStepContext& context);
void WriteUnanchoredScriptNotes(KVXMLStepContext& context);
void ReadUnanchoredScriptNotes(KVXMLStepContext& context);
void WriteSmartType(KVXMLStepContext& context);
void ReadSmartType(KVXMLStepContext& context);

// Revisions, deleted text, macros and the split state (KVXMLRevisionSteps.cpp).
void WriteRevisions(KVXMLStepContext& context);
void ReadRevisions(KVXMLStepContext& context);
void WriteDeletedText(KVXMLStepContext& context);
void ReadDeletedText(KVXMLStepContext& context);
void WriteMacros(KVXMLStepContext& context);
void ReadMacros(KVXMLStepContext& context);
void WriteSplitState(KVXMLStepContext& context);
void ReadSplitState(KVXMLStepContext& context);

// Beats and structure points (KVXMLListSteps.cpp).
void WriteListItems(KVXMLStepContext& context);
void ReadListItems(KVXMLStepContext& context);

// Speech actors, cast, cast list and character highlighting (KVXMLCastSteps.cpp).
void WriteActors(KVXMLStepContext& context);
void ReadActors(KVXMLStepContext& context);
void WriteCast(KVXMLStepContext& context);
void ReadCast(KVXMLStepContext& context);
void WriteCastList(KVXMLStepContext& context);
void ReadCastList(KVXMLStepContext& context);
void WriteCharacterHighlighting(KVXMLStepContext& context);
void ReadCharacterHighlighting(KVXMLStepContext& context);

// Characters, their traits and charts, and the navigator tables (KVXMLCharacterSteps.cpp).
void WriteCharacters(KVXMLStepContext& context);
void ReadCharacters(KVXMLStepContext& context);
void WriteCharacterNavigatorPreferences(KVXMLStepContext& context);
void ReadCharacterNavigatorPreferences(KVXMLStepContext& context);
void WriteTagsNavigatorPreferences(KVXMLStepContext& context);
void ReadTagsNavigatorPreferences(KVXMLStepContext& context);

// Display boards and tag data (KVXMLKeptSteps.cpp).
void WriteDisplayBoards(KVXMLStepContext& context);
void ReadDisplayBoards(KVXMLStepContext& context);
void WriteTagData(KVXMLStepContext& context);
void ReadTagData(KVXMLStepContext& context);

}  // namespace KVXMLFeatureSteps
