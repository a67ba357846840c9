#pragma once

#include <QByteArray>
#include <QList>
#include <QRawFont>
#include <QString>

namespace quorvane {

// Makes the text of a PDF that QPdfWriter wrote copy and search as the characters drawn.
//
// Qt's PDF writer tells readers which character each glyph of an embedded font stands for (the
// font's ToUnicode map) by asking the font for the lowest character it draws with that glyph. Noto
// Sans CJK draws an ideograph and its Kangxi radical with one glyph (大 U+5927 and ⼤ U+2F24, 長
// U+9577 and ⻑ U+2ED1), so 大 copies as ⼤ and searching for 高雄 finds nothing; a ligature glyph
// ("fi") copies as its presentation form (ﬁ).
//
// corrected() appends to the PDF an update of each such map in which a glyph stands for the
// character that was drawn with it: one the text holds that the fonts draw with the same glyph,
// else the characters of a presentation form the text holds ("f" "i" for ﬁ). Glyphs Qt gives no
// character at all (those of characters beyond U+FFFF, such as 𠀋 U+2000B) get the one drawn
// with them: Qt numbers a font's glyphs in the order they are first drawn, so the glyphs drawn,
// in order, say which glyph each number is. An update (ISO 32000-1, 7.5.6) leaves Qt's own bytes
// as they are; every reader takes the newer map.
class PdfTextLayer {
public:
    // The glyphs drawn in one font, in the order they were drawn.
    struct Run {
        QRawFont font;
        QList<quint32> glyphs;
    };

    // `drawn` holds all the text drawn, `runs` its glyphs, in the order they were painted. A PDF
    // with nothing to correct, or whose maps are not laid out as QPdfWriter writes them, comes
    // back unchanged.
    static QByteArray corrected(const QByteArray& pdf, const QString& drawn,
                                const QList<Run>& runs);
};

} // namespace quorvane
