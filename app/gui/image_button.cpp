// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/image_button.hpp"

#include <QEnterEvent>

namespace slidemint {

TImageButton::TImageButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void TImageButton::SetPicNormal(const QPixmap& picture) {
    picNormal_ = picture;
    showPicture();
}

void TImageButton::SetPicMouseOn(const QPixmap& picture) {
    picMouseOn_ = picture;
    showPicture();
}

// The flag is set before showPicture so the mouse-on picture appears at once. The base handler
// keeps QPushButton's hover behaviour.
void TImageButton::enterEvent(QEnterEvent* event) {
    mouseOver_ = true;
    showPicture();
    QPushButton::enterEvent(event);
}

void TImageButton::leaveEvent(QEvent* event) {
    mouseOver_ = false;
    showPicture();
    QPushButton::leaveEvent(event);
}

void TImageButton::showPicture() {
    // Without a mouse-on picture the normal one stays, so buttons made with only a normal picture
    // keep it under the mouse.
    const QPixmap& picture = mouseOver_ && !picMouseOn_.isNull() ? picMouseOn_ : picNormal_;
    setIcon(QIcon(picture));
    // The icon size follows the picture, for example 23 x 23 for the eyes. A null picture keeps
    // the previous size.
    if (!picture.isNull()) setIconSize(picture.size());
}

}  // namespace slidemint
