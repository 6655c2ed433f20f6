// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/monitor_pictures.hpp"

#include <QPainter>

namespace slidemint {
namespace {

// An eye: grey when stopped, green when watching; lighter under the mouse.
QPixmap eye(const QColor& iris, bool highlighted) {
    // A transparent 23 x 23 canvas. The outline, the iris and the pupil are painted in that order,
    // all centred on (11.5, 11.5).
    QPixmap picture(23, 23);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor outline = highlighted ? QColor(40, 90, 200) : QColor(60, 60, 60);
    painter.setPen(QPen(outline, 1.5));
    painter.setBrush(highlighted ? QColor(235, 242, 255) : Qt::white);
    // 2 + 19/2 and 6 + 11/2 both give 11.5, so this ellipse centres on the canvas; the iris (7.5 +
    // 4) and the pupil (10 + 1.5) centre there too.
    painter.drawEllipse(QRectF(2, 6, 19, 11));
    painter.setPen(Qt::NoPen);
    painter.setBrush(highlighted ? iris.lighter(130) : iris);
    painter.drawEllipse(QRectF(7.5, 7.5, 8, 8));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(10, 10, 3, 3));
    return picture;
}

}  // namespace

std::vector<QPixmap> MakeMonitorPictures() {
    const QColor stopped(150, 150, 150);
    const QColor watching(30, 160, 60);
    // This order fixes the indexes that showMonitorPictures reads: 0 stopped, 1 watching, 2
    // watching highlighted, 3 stopped highlighted.
    return {eye(stopped, false), eye(watching, false), eye(watching, true), eye(stopped, true)};
}

}  // namespace slidemint
