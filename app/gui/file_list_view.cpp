// SPDX-License-Identifier: GPL-2.0-or-later
#include "app/gui/file_list_view.hpp"

#include <QKeyEvent>

namespace slidemint {
namespace {

// The item role that holds the store's id beside each shown path.
constexpr int kIdRole = Qt::UserRole + 1;

}  // namespace

TJamFileList::TJamFileList(QWidget* parent) : QListWidget(parent) {
    // Custom context menu: a right click emits customContextMenuRequested instead of showing a
    // built-in menu. Middle elision keeps both the start and the file name of a long path visible.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setTextElideMode(Qt::ElideMiddle);
}

void TJamFileList::AddEntry(TFileListStore::Id id, const QString& path) {
    // Giving the list as parent makes the list own the item.
    auto* item = new QListWidgetItem(path, this);
    item->setData(kIdRole, QVariant::fromValue<qulonglong>(id));
    item->setToolTip(path);
}

std::vector<TFileListStore::Id> TJamFileList::SelectedIds() const {
    std::vector<TFileListStore::Id> ids;
    for (int row = 0; row < count(); ++row)
        if (item(row)->isSelected()) ids.push_back(item(row)->data(kIdRole).toULongLong());
    return ids;
}

// Removes the first row with this id; an id not shown is ignored.
void TJamFileList::RemoveEntry(TFileListStore::Id id) {
    for (int row = 0; row < count(); ++row) {
        if (item(row)->data(kIdRole).toULongLong() == id) {
            // takeItem hands the item back to the caller, so it must be deleted here.
            delete takeItem(row);
            return;
        }
    }
}

void TJamFileList::RemoveEntries(const std::vector<TFileListStore::Id>& ids) {
    for (const auto id : ids) RemoveEntry(id);
}

QString TJamFileList::PathOf(int row) const {
    // An out-of-range row gives a null item and thus an empty string.
    const QListWidgetItem* entry = item(row);
    return entry ? entry->text() : QString();
}

QString TJamFileList::SelectedPath() const {
    const QListWidgetItem* entry = currentItem();
    // The current item can be unselected (after a Ctrl-click, for example), and then there is no
    // selected path.
    return entry && entry->isSelected() ? entry->text() : QString();
}

void TJamFileList::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier tells the numpad plus and minus apart from those of the main keyboard,
    // which keep their normal meaning.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    if (keypad && event->key() == Qt::Key_Plus) {
        emit addFileRequested();
        return;
    }
    if (event->key() == Qt::Key_Delete || (keypad && event->key() == Qt::Key_Minus)) {
        emit deleteSelectionRequested();
        return;
    }
    // Every other key, arrows and selection keys included, keeps the list's own handling.
    QListWidget::keyPressEvent(event);
}

}  // namespace slidemint
