// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace slidemint {

// The version of this build ("0.1.0").
QString ApplicationVersion();

// The main window's title: "Slidemint" and the version, once.
QString ApplicationTitle();

// The picture of the desktop entry, built into the program so that the
// window has it wherever it runs from.
QIcon ApplicationIcon();

}  // namespace slidemint
