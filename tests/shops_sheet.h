#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A work sheet of rows shops, as Excel saves it (byte-order mark, CR LF): labels in English and
// Chinese by turns, phone1 on every row, phone2 left empty on every third, and a static address
// (192.168.1.101, .102, ...) left to the next free one on every fourth.
struct ShopsSheet {
    QByteArray bytes;
    QStringList labels;
};

inline ShopsSheet makeShopsSheet(int rows)
{
    ShopsSheet sheet{"\xEF\xBB\xBFlabel,phone1,phone2,address\r\n", {}};
    for (int i = 1; i <= rows; ++i) {
        const QString label =
            i % 2 ? QStringLiteral("Shop %1").arg(i) : QStringLiteral("分店 %1").arg(i);
        sheet.labels << label;
        const QByteArray n = QByteArray::number(i).rightJustified(2, '0');
        sheet.bytes += label.toUtf8() + ",09120000" + n + "," + (i % 3 ? "0987 65 " + n : "") +
                       "," + (i % 4 ? "192.168.1." + QByteArray::number(100 + i) : "") + "\r\n";
    }
    return sheet;
}
