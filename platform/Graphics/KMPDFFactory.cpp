#include "platform/Graphics/KMPDFFactory.h"

#include <QString>

#include "Common/Files/KVFileSpec.h"
#include "platform/Print/KMPrintToPDFContext.h"

std::unique_ptr<KMPrintToPDFContext> KMPDFFactory::CreatePDFContext(const KMPrintInfo& info,
                                                                    const KVFileSpec& target) {
    return std::make_unique<KMPrintToPDFContext>(info, QString::fromStdString(target.GetPath()));
}
