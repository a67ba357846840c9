#include "ui/load_png.h"

#include <QImageReader>

namespace quorvane {

QPixmap loadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

} // namespace quorvane
