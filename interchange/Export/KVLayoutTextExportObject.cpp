/*
 * Maps the one layout choice onto the base's two switches, so page headers and scene numbers go on
 * or off together; the base does the writing.
 */
#include "interchange/Export/KVLayoutTextExportObject.h"

#include "Common/Streams/KVOStream.h"

KVLayoutTextExportObject::KVLayoutTextExportObject(KVMultiPageText* text, std::unique_ptr<KVOStream> stream,
                                                   const std::string& name, Layout layout)
    : KVLayoutTextExportObjectBase(
          text, std::move(stream), name, layout == Layout::kPagesAndNumbers ? Headers::kOn : Headers::kOff,
          layout == Layout::kPagesAndNumbers ? SceneNumbers::kOn : SceneNumbers::kOff) {}
