/*
 * Both ends of the range are allowed, so with 1 and 1000 a count of 1000 passes silently, while 0
 * or 1001 brings the alert and false.
 */
#include "app/Shell/KVCheckBackupCount.h"

#include "Common/UI/KVDialogUtils.h"

std::string KVBackupCountMessage(std::int32_t minimum, std::int32_t maximum) {
    return "Enter a number of backups between " + std::to_string(minimum) + " and " +
           std::to_string(maximum) + ".";
}

bool KVCheckBackupCount(std::int32_t count, std::int32_t minimum, std::int32_t maximum) {
    if (count >= minimum && count <= maximum) return true;
    KVDialogUtils::Alert(KVBackupCountMessage(minimum, maximum));
    return false;
}
