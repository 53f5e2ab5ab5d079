#pragma once
// KVFolioTextHooks: engine hooks of the text objects and the document-stream handlers they
// install at engine start.

#include <cstdint>
#include <string>

#include "engine/format/TERecords.h"
#include "engine/memory/TEMemory.h"

namespace TextEngine {
struct Document;
struct EngineGlobals;
struct RunWalker;
}  // namespace TextEngine

// Reading an engine document into a text object maps the fonts it names that this machine lacks
// to the families the font mapping gives for them, so that the text measures, draws and saves
// with a face that exists. Documents that belong to no text object read as the engine reads them.
// Main thread only.
class KVFolioTextHooks {
public:
    // The longest family name stored by mapping, in UTF-16 units; the name is always followed by
    // a terminating zero unit.
    static constexpr int kMaxMappedNameUnits = 31;

    // The invisibles hook of a text object's document: the marks of spaces, tabs and breaks are
    // drawn by the engine's own procedure, in the text's invisibles colour instead of the
    // run's. A document of no text object draws them as the engine does.
    static void DrawInvisibles(TextEngine::Document* doc, TextEngine::RunWalker* walker,
                               const char16_t* chars, std::int64_t count, const float* positions,
                               void* lineState);

    // The measuring hook of a text object's document, installed while its spacing mode is not
    // normal (KVFolioText::SetSpacingMode): after the engine's own measuring, every
    // character's advance grows by the adjustment of the text's spacing mode
    // (KVFolioData::SpacingAdjustment, at the scale the run was measured at), so that
    // line breaks, drawing, hit testing and printing all take the spaced positions. Units that
    // take no width (the second half of a pair, marks, hidden characters) stay on the position
    // of the character they go with. A document of no text object measures as the engine does.
    static void MeasureText(TextEngine::Document* doc, TextEngine::RunWalker* walker, const char16_t* chars,
                            std::int64_t count, float* positions, double scale);

    // Registers ReadFontRecord as the engine's key-24 read handler.
    static void InstallStreamHandlers(TextEngine::EngineGlobals* globals);

    // Makes NewTextStyleHook the insertion check of the engine's default style procedures, which
    // every style record made afterwards takes; the check it replaces runs after it.
    static void InstallNewTextStyleHook(TextEngine::EngineGlobals* globals);
    // The style that text typed at the caret (offset) takes: the custom style its owner text
    // asks for (KVFolioText::GetNewTextCustomStyle), then the engine's own check. Answers 1 when
    // the style was changed. Documents of no text object get the engine's check alone.
    static std::int64_t NewTextStyleHook(TextEngine::Document* doc, TextEngine::StyleRecord* style,
                                         std::int64_t offset);

    // The key-24 handler. Told that a document read is being finished (verb 0), it tells the
    // document's wrapper whether the document was stored under a Windows code page. Told of every
    // font record of the document (verb 2), it replaces the name of a font this machine lacks by
    // the family the font mapping gives for it (KVFontMappingMgr::MappedFamily), when that is
    // another one, and answers the change to the engine through the notice. Documents of no text
    // object, and every other verb, stay as read. Answers 1 in every case.
    static std::int16_t ReadFontRecord(TextEngine::Document* doc, std::int16_t key,
                                       TextEngine::MemoryRef data, std::int64_t* parameter, void* extra,
                                       std::int64_t* length);

    // Puts the family name (UTF-8) into the record's name field in the form the record keeps it
    // (counted or zero-terminated), cut at a character boundary to at most kMaxMappedNameUnits
    // units, with the rest of the field zeroed; the record is marked as naming a native font.
    static void StoreFontName(TextEngine::FontRecord& font, const std::string& family);
    // The record's family name as UTF-8.
    static std::string FontNameOf(const TextEngine::FontRecord& font);
};
