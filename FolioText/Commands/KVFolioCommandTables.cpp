#include "FolioText/Commands/KVFolioCommandTables.h"

// First form: the tables follow with the commands.
namespace KVFolioCommandTables {

std::int32_t StyleBitsForCommand(int) { return 0; }
std::int32_t StyleBitsForMenuIndex(int) { return 0; }
std::string StyleEventName(std::int32_t) { return {}; }
int AlignmentForCommand(int) { return 0; }
int SpacingMenuIndex(std::int32_t) { return -1; }
std::int32_t SpacingForMenuIndex(int) { return 0; }
int ZoomForMenuIndex(int) { return 1000; }
int ZoomMenuPosition(const std::string&) { return 2; }

}  // namespace KVFolioCommandTables
