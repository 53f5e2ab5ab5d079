/*
 * Makes a PDF print context only after checking, without opening a file, that the target path
 * could be written.
 */
#include "platform/Graphics/KMPDFFactory.h"

#include <QFileInfo>
#include <QString>

#include "Common/Files/KVFileSpec.h"
#include "platform/Print/KMPrintToPDFContext.h"

namespace {

bool CanWriteFileAt(const QString& path) {
    const QFileInfo file(path);
    // An existing target is judged by itself alone; its folder matters only when a new file has to
    // be created.
    if (file.exists()) return file.isFile() && file.isWritable();
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable();
}

}  // namespace

std::unique_ptr<KMPrintToPDFContext> KMPDFFactory::CreatePDFContext(const KMPrintInfo& info,
                                                                    const KVFileSpec& target) {
    const QString path = QString::fromStdString(target.GetPath());
    if (path.isEmpty() || !CanWriteFileAt(path)) return nullptr;
    return std::make_unique<KMPrintToPDFContext>(info, path);
}
