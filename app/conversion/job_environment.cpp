// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/conversion/conversion_job.hpp"
#include "app/conversion/private_folder.hpp"
#include "platform/desktop_shell.hpp"
#include "platform/system_environment.hpp"

namespace slidemint {

JobEnvironment JobEnvironment::System() {
    JobEnvironment environment;
    environment.tempFolder = SystemTempFolder();
    // Both lambdas look up the current() instance at each call, not when System() runs.
    environment.localTime = [] { return SystemEnvironment::current().now().toTm(); };
    environment.openDocument = [](const std::string& path) { DesktopShell::current().openDocument(path); };
    return environment;
}

}  // namespace slidemint
