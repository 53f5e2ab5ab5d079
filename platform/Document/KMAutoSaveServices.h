#pragma once
// The Linux services of automatic saving: its dialog factory and its application queries.

#include "Common/Document/KVAutoSaveHost.h"

// Answers the modal-window and mouse-button queries from Qt. The process-wide document list is
// the document base's; until it provides one this host lists no documents.
class KMAutoSaveHost : public KVAutoSaveHost {
public:
    bool HasModalWindow() const override;
    bool IsMouseButtonDown() const override;
};

namespace KMPlatform {
// Installs the Qt question dialog and folder chooser as the auto-save dialog factory, and
// KMAutoSaveHost as the auto-save host.
void InstallAutoSaveServices();
}  // namespace KMPlatform
