#pragma once
// Installs the Linux implementations of the framework's platform services into their singleton
// slots. Called once at start-up, before any service is used (the application and the platform
// test suite do so).

namespace KMPlatform {
void Install();
}
