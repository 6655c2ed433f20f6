// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/application_identity.hpp"

#ifndef SLIDEMINT_VERSION
// Used when the build defines no version.
#define SLIDEMINT_VERSION "0.0.0"
#endif

namespace slidemint {

QString ApplicationVersion() { return QStringLiteral(SLIDEMINT_VERSION); }

QString ApplicationTitle() { return QStringLiteral("Slidemint ") + ApplicationVersion(); }

// The ":/" path names a Qt resource compiled into the executable.
QIcon ApplicationIcon() { return QIcon(QStringLiteral(":/icons/slidemint.svg")); }

}  // namespace slidemint
