#include "ui/load_png.h"

#include <QImageReader>

QPixmap LoadPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}
