#pragma once

#include <QPixmap>
#include <QString>

namespace quorvane {

// Decodes a PNG file or resource with Qt's built-in PNG reader; a null pixmap if it is missing or
// broken.
QPixmap loadPng(const QString& path);

} // namespace quorvane
