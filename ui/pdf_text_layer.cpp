/*
 * Compares what a finished PDF says its glyphs mean with what was really drawn, and appends new
 * maps where the two differ. corrected() builds one DrawnGlyphs from the text and runs, then for
 * each ToUnicode stream it finds, readMap parses the stream, missing() and drawnFor() work out the
 * changes, and writeMap produces the replacement. The new objects gather in one buffer, followed
 * by their cross-reference table and trailer. Input that does not have the expected form is left
 * alone: an unreadable map comes back empty, which leads to no change.
 */
#include "ui/pdf_text_layer.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace quorvane {

namespace {

// What a ToUnicode map says: glyph code → the characters it stands for.
using TextMap = QMap<uint, QString>;

// The hexadecimal strings and brackets between `begin` and `end`, one block after another.
QList<QByteArray> tokensBetween(const QByteArray& cmap, const QByteArray& begin,
                                const QByteArray& end)
{
    QList<QByteArray> tokens;
    qsizetype at = 0;
    while ((at = cmap.indexOf(begin, at)) >= 0) {
        at += begin.size();
        const qsizetype stop = cmap.indexOf(end, at);
        // A block without its end marker ends the search, and the tokens of the earlier blocks are
        // kept.
        if (stop < 0)
            break;
        for (qsizetype i = at; i < stop; ++i) {
            const char c = cmap.at(i);
            if (c == '[' || c == ']') {
                tokens << QByteArray(1, c);
            } else if (c == '<') {
                const qsizetype close = cmap.indexOf('>', i);
                // A string that does not close inside its block makes the whole result empty, so
                // that no half-read list is taken for a map.
                if (close < 0 || close > stop)
                    return {};
                tokens << cmap.mid(i + 1, close - i - 1);
                i = close;
            }
        }
        at = stop + end.size();
    }
    return tokens;
}

// Tells the array marks from hexadecimal strings, so readMap can refuse a bracket where a code or
// character should be.
bool isBracket(const QByteArray& token)
{
    return token == "[" || token == "]";
}

// UTF-16BE in hexadecimal, as ToUnicode maps write their characters.
QString textFromHex(const QByteArray& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    // Takes two bytes at a time, so an odd last byte is dropped. The uchar casts matter where char
    // is signed: a byte of 0x80 or more would otherwise spread its sign bit over the upper half.
    // "5927" gives the bytes 59 and 27, joined as U+5927.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(char16_t((uchar(bytes.at(i)) << 8) | uchar(bytes.at(i + 1))));
    return text;
}

// The reverse of textFromHex: four digits for each UTF-16 unit, so a character beyond U+FFFF takes
// eight. U+2000B becomes D840DC0B.
QByteArray hexFromText(const QString& text)
{
    QByteArray hex;
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

// The bfrange and bfchar entries of a map as QPdfWriter writes them; empty when it holds others.
TextMap readMap(const QByteArray& cmap)
{
    TextMap map;
    const QList<QByteArray> ranges = tokensBetween(cmap, "beginbfrange", "endbfrange");
    for (qsizetype i = 0; i + 2 < ranges.size();) {
        if (isBracket(ranges[i]) || isBracket(ranges[i + 1]))
            return {};
        const uint first = ranges[i].toUInt(nullptr, 16);
        const uint last = ranges[i + 1].toUInt(nullptr, 16);
        // The order is checked first, so the unsigned subtraction cannot wrap. The limit then
        // keeps one range to at most 65536 entries.
        if (last < first || last - first > 0xffff)
            return {};
        if (ranges[i + 2] == "[") {
            i += 3;
            // The array form lists one string per code, so code and i move together: <0001> <0003>
            // [<0041> <0042> <0043>] gives 1 → A, 2 → B, 3 → C. Afterwards i must stand on the
            // closing bracket; too few or too many strings refuse the map.
            for (uint code = first; code <= last; ++code, ++i) {
                if (i >= ranges.size() || isBracket(ranges[i]))
                    return {};
                map.insert(code, textFromHex(ranges[i]));
            }
            if (i >= ranges.size() || ranges[i] != "]")
                return {};
            ++i;
        } else {
            const QString start = textFromHex(ranges[i + 2]);
            // The range form counts up from one UTF-16 unit, so a start of several characters or a
            // surrogate pair is refused. <0005> <0007> <0061> gives 5 → a, 6 → b, 7 → c.
            if (start.size() != 1)
                return {};
            for (uint code = first; code <= last; ++code)
                map.insert(code, QString(QChar(char16_t(start.at(0).unicode() + code - first))));
            i += 3;
        }
    }
    const QList<QByteArray> chars = tokensBetween(cmap, "beginbfchar", "endbfchar");
    // Read after the ranges, so a single entry replaces a range's entry for the same code.
    for (qsizetype i = 0; i + 1 < chars.size(); i += 2) {
        if (isBracket(chars[i]) || isBracket(chars[i + 1]))
            return {};
        map.insert(chars[i].toUInt(nullptr, 16), textFromHex(chars[i + 1]));
    }
    return map;
}

// Writes each entry singly as a bfchar, as corrected characters seldom run on in ranges. The codes
// come out in ascending order because QMap sorts its keys.
QByteArray writeMap(const TextMap& map)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n"
                      "12 dict begin\n"
                      "begincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n"
                      "/CMapType 2 def\n"
                      "1 begincodespacerange\n"
                      "<0000> <FFFF>\n"
                      "endcodespacerange\n";
    // At most 100 entries a block.
    const QList<uint> codes = map.keys();
    // 250 entries make blocks of 100, 100 and 50; the number before beginbfchar must match the
    // entries that follow it.
    for (qsizetype start = 0; start < codes.size(); start += 100) {
        const qsizetype end = qMin(start + 100, codes.size());
        cmap += QByteArray::number(end - start) + " beginbfchar\n";
        for (qsizetype i = start; i < end; ++i)
            cmap += '<' + QByteArray::number(codes[i], 16).rightJustified(4, '0').toUpper() +
                    "> <" + hexFromText(map.value(codes[i])) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\n"
            "CMapName currentdict /CMap defineresource pop\n"
            "end\n"
            "end\n";
    return cmap;
}

// Which drawn characters each font draws with each of its glyphs, and the order in which the
// glyphs of each font face were first drawn: the numbers Qt gave them in the PDF, from 1 (0 is
// the font's .notdef).
class DrawnGlyphs {
public:
    DrawnGlyphs(const QString& drawn, const QList<PdfTextLayer::Run>& runs) : m_drawnText(drawn)
    {
        // Filled from the whole text before any face is built, as each face looks up its glyphs
        // for all these characters, not just for those of its own runs.
        for (const char32_t c : drawn.toUcs4())
            m_drawn.insert(c);
        QHash<QString, qsizetype> faces;
        for (const PdfTextLayer::Run& run : runs) {
            // A face whatever its size, as the PDF numbers its glyphs. It is named by its font's
            // name table, not familyName(): under Wine a fallback face has no family, and Qt's
            // raw font fails when asked for it.
            const QString key = QStringLiteral("%1\n%2\n%3\n%4")
                                    .arg(qHash(run.font.fontTable("name")))
                                    .arg(run.font.styleName())
                                    .arg(run.font.weight())
                                    .arg(int(run.font.style()));
            if (!faces.contains(key)) {
                faces.insert(key, m_faces.size());
                // Number 0 is taken from the start, so the first glyph drawn becomes number 1. A
                // glyph 0 in a run is then already present and uses up no number.
                Face face{run.font, {0}, {}};
                for (const char32_t c : std::as_const(m_drawn)) {
                    const quint32 glyph = glyphOf(run.font, c);
                    if (glyph != 0)
                        face.characters[glyph].insert(c);
                }
                m_faces << face;
            }
            const qsizetype index = faces.value(key);
            QList<quint32>& numbered = m_faces[index].numbered;
            for (const quint32 glyph : run.glyphs) {
                if (!numbered.contains(glyph))
                    numbered << glyph;
            }
        }
    }

    // What a glyph the map says stands for `text` was drawn for; `text` itself when that is
    // drawn or nothing else is known.
    QString drawnFor(const QString& text) const
    {
        // Text of several characters, a null character or a character that was drawn needs no
        // correction.
        const QList<uint> chars = text.toUcs4();
        if (chars.size() != 1 || chars[0] == 0 || m_drawn.contains(chars[0]))
            return text;
        const char32_t mapped = chars[0];
        // Collects the drawn characters that share the mapped character's glyph in any face. For ⼤
        // this finds 大. Two candidates leave the choice open, so the map's own text is kept.
        QSet<char32_t> sameGlyph;
        for (const Face& face : m_faces) {
            const quint32 glyph = glyphOf(face.font, mapped);
            if (glyph != 0)
                sameGlyph.unite(face.characters.value(glyph));
        }
        if (sameGlyph.size() == 1)
            return QString::fromUcs4(&*sameGlyph.constBegin(), 1);
        // A ligature has no single drawn character with its glyph, so sameGlyph is empty. Its
        // compatibility decomposition is used if the text holds those letters together, as "fi"
        // for ﬁ. One-character decompositions are not used here.
        const QString parts = QChar::decomposition(mapped);
        if (sameGlyph.isEmpty() && QChar::decompositionTag(mapped) == QChar::Compat &&
            parts.size() > 1 && m_drawnText.contains(parts))
            return parts;
        return text;
    }

    // The characters of the glyphs Qt's map leaves out, by their numbers: found in the one face
    // whose glyphs, numbered in the order drawn, agree with every entry of the map.
    TextMap missing(const TextMap& map) const
    {
        const Face* match = nullptr;
        for (const Face& face : m_faces) {
            if (agrees(face, map)) {
                // Two faces that fit make the numbering ambiguous, so nothing is filled in.
                if (match)
                    return {};
                match = &face;
            }
        }
        TextMap found;
        for (qsizetype code = 1; match && code < match->numbered.size(); ++code) {
            if (map.contains(uint(code)))
                continue;
            const QSet<char32_t> drawn = match->characters.value(match->numbered[code]);
            // A glyph drawn for several characters, or for none known by itself, such as a
            // ligature, stays unmapped.
            if (drawn.size() == 1)
                found.insert(uint(code), QString::fromUcs4(&*drawn.constBegin(), 1));
        }
        return found;
    }

private:
    // One font face as the PDF embeds it. Position n in numbered holds the font's own glyph index
    // for PDF glyph n; characters goes from that font index to the drawn characters using it.
    struct Face {
        QRawFont font;
        QList<quint32> numbered; // glyph by its number in the PDF
        QHash<quint32, QSet<char32_t>> characters;
    };

    // Returns 0 unless the character gives exactly one glyph, and callers take 0 as "not in this
    // font".
    static quint32 glyphOf(const QRawFont& font, char32_t c)
    {
        const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&c, 1));
        return glyphs.size() == 1 ? glyphs[0] : 0;
    }

    // Each entry but number 0 must name one character whose glyph stands at that number. Some
    // entry has to be compared, so an empty map agrees with no face.
    static bool agrees(const Face& face, const TextMap& map)
    {
        int entries = 0;
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            if (entry.key() == 0)
                continue;
            const QList<uint> chars = entry.value().toUcs4();
            if (entry.key() >= uint(face.numbered.size()) || chars.size() != 1 ||
                glyphOf(face.font, chars[0]) != face.numbered[entry.key()])
                return false;
            ++entries;
        }
        return entries > 0;
    }

    QString m_drawnText;
    QSet<char32_t> m_drawn;
    QList<Face> m_faces;
};

// The value after `key` in a trailer: a number, or a reference "2 0 R".
QByteArray trailerValue(const QByteArray& trailer, const char* key)
{
    // The key is escaped as literal text. "/Size 15" yields "15" and "/Root 2 0 R" yields "2 0 R";
    // a missing key yields an empty value.
    const QRegularExpression pattern(QStringLiteral("%1\\s+(\\d+(?:\\s+\\d+\\s+R)?)")
                                         .arg(QRegularExpression::escape(QLatin1String(key))));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(trailer));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

QByteArray PdfTextLayer::corrected(const QByteArray& pdf, const QString& drawn,
                                   const QList<Run>& runs)
{
    // The last trailer and startxref describe the newest state of the file, so the update has to
    // build on them.
    const qsizetype trailerAt = pdf.lastIndexOf("\ntrailer");
    const qsizetype startXrefAt = pdf.lastIndexOf("\nstartxref");
    if (trailerAt < 0 || startXrefAt < trailerAt)
        return pdf;
    const QByteArray trailer = pdf.mid(trailerAt, startXrefAt - trailerAt);
    const QByteArray size = trailerValue(trailer, "/Size");
    const QByteArray root = trailerValue(trailer, "/Root");
    const QByteArray info = trailerValue(trailer, "/Info");
    // "\nstartxref" is 10 bytes long. The first word after it is the offset of the current
    // cross-reference table, which goes into /Prev below.
    const QByteArray previous = pdf.mid(startXrefAt + 10, 30).simplified().split(' ').value(0);
    if (size.isEmpty() || root.isEmpty() || previous.isEmpty())
        return pdf;

    const DrawnGlyphs glyphs(drawn, runs);
    QByteArray update;
    QMap<int, qsizetype> offsets; // object → its new offset
    static const QRegularExpression reference(QStringLiteral("/ToUnicode (\\d+) 0 R"));
    // Matches a dictionary that holds nothing but a direct length. A stream with a /Filter entry,
    // whose bytes would first need decoding, fails the match and is skipped.
    static const QRegularExpression plainStream(QStringLiteral("^<<\\s*/Length (\\d+)\\s*>>\\s*$"));
    const QString text = QString::fromLatin1(pdf.left(trailerAt));
    for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
        const int object = match.captured(1).toInt();
        // Several fonts may refer to one map; once replaced, it is not written again.
        if (offsets.contains(object))
            continue;
        // The newline in front keeps object 5 from matching inside "15 0 obj".
        const QByteArray header = '\n' + QByteArray::number(object) + " 0 obj\n";
        const qsizetype objectAt = pdf.indexOf(header);
        const qsizetype streamAt = objectAt < 0 ? -1 : pdf.indexOf("stream\n", objectAt);
        if (streamAt < 0)
            continue;
        const qsizetype dictionaryAt = objectAt + header.size();
        const QRegularExpressionMatch length =
            plainStream.match(QString::fromLatin1(pdf.mid(dictionaryAt, streamAt - dictionaryAt)));
        if (!length.hasMatch())
            continue;
        const QByteArray cmap = pdf.mid(streamAt + 7, length.captured(1).toLongLong());
        TextMap map = readMap(cmap);
        // Must come before the loop below: agrees() accepts single characters only, so a ligature
        // already changed to "fi" would make the right face fail.
        const TextMap missing = glyphs.missing(map);
        bool changed = !missing.isEmpty();
        for (auto entry = map.begin(); entry != map.end(); ++entry) {
            const QString drawnText = glyphs.drawnFor(entry.value());
            changed = changed || drawnText != entry.value();
            entry.value() = drawnText;
        }
        map.insert(missing);
        if (!changed)
            continue;
        const QByteArray newMap = writeMap(map);
        // The 1 is the newline put between the old bytes and the update. With a PDF of 1000 bytes,
        // the first new object starts at 1001.
        offsets.insert(object, pdf.size() + 1 + update.size());
        // The new object keeps its old number, so the fonts' references to it stay valid. The map
        // ends in a newline that /Length counts.
        update += QByteArray::number(object) + " 0 obj\n<< /Length " +
                  QByteArray::number(newMap.size()) + " >>\nstream\n" + newMap +
                  "endstream\nendobj\n";
    }
    if (offsets.isEmpty())
        return pdf;

    const qsizetype xrefAt = pdf.size() + 1 + update.size();
    update += "xref\n";
    // Each object gets a section of its own, since the changed numbers need not be consecutive.
    // Entries must be exactly 20 bytes: ten digits for the offset and ten more characters,
    // including the space before the newline.
    for (auto entry = offsets.cbegin(); entry != offsets.cend(); ++entry)
        update += QByteArray::number(entry.key()) + " 1\n" +
                  QByteArray::number(entry.value()).rightJustified(10, '0') + " 00000 n \n";
    // No object number is added, so /Size is carried over as it was.
    update += "trailer\n<<\n/Size " + size + "\n/Root " + root + '\n';
    if (!info.isEmpty())
        update += "/Info " + info + '\n';
    // /Prev leads readers to the older table for the objects not replaced here; without it they
    // would find only the new maps.
    update += "/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return pdf + '\n' + update;
}

} // namespace quorvane
