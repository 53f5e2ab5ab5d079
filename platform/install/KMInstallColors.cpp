#include <memory>

#include "Common/Graphics/KVSystemColorSource.h"
#include "platform/Graphics/KMColor.h"

namespace KMPlatform {

// The system colours come from the Qt palette of the running application.
void InstallColors() {
    KVSystemColorSource::SetCreator([] { return std::make_unique<KMSystemColorSource>(); });
}

}  // namespace KMPlatform
