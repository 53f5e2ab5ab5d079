/*
 * Builds the disk-full message by joining two string resources around the document's name, and
 * shows it as an information alert with no second text and no button titles of its own.
 */
#include "aids/Alerts/KVDocumentAlerts.h"

#include "Common/Strings/KVStringResource.h"
#include "Common/UI/KVDialogUtils.h"

std::string KVDocumentAlerts::DiskFullMessage(const std::string& documentName) {
    return KVStringResource(kDiskFullBefore).GetString() + documentName +
           KVStringResource(kDiskFullAfter).GetString();
}

void KVDocumentAlerts::ShowDiskFull(const std::string& documentName) {
    KVDialogUtils::Alert(DiskFullMessage(documentName), std::string(), KVDialogUtils::kAlertKindInformation,
                         KVDialogType::GetConstant(0), nullptr, std::string(), std::string());
}
