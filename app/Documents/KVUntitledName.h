#pragma once
// KVUntitledName: the display names of documents that have no file of their own yet.

#include <string>
#include <vector>

// Templates, imports and legacy documents open untitled, with a name made from the name they
// came with, unique among the open documents' display names. Plain data: no platform calls.
namespace KVUntitledName {

// The name of a document that has no file and no name of its own; the first word of the names
// made from a template's name.
inline constexpr const char* kUntitled = "Untitled";

// The name the document of this type shows, before it is made unique: a legacy document keeps
// its name (without its last extension) as it is; a legacy template its name; a screenplay
// template "Untitled " and its name ("Screenplay.kvxt" gives "Untitled Screenplay"); any other
// type "Untitled Document".
std::string BaseName(const std::string& name, const std::string& type);

// Whether the type's documents take their name unchanged, without being made unique.
bool KeepsItsName(const std::string& type);

// The base name when no open document shows exactly it, else the base name, a blank and the
// smallest integer from 2 up that no open document shows.
std::string CreateUniqueName(const std::vector<std::string>& openNames, const std::string& baseName);

// The display name an untitled document of the type takes among the open documents' names.
std::string UniqueDisplayName(const std::string& name, const std::string& type,
                              const std::vector<std::string>& openNames);

}  // namespace KVUntitledName
