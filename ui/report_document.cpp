#include "ui/report_document.h"

#include "ui/application.h"
#include "ui/pdf_text_layer.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace quorvane {

namespace {

constexpr int kResolution = 300; // the writer's pixels an inch
constexpr qreal kMarginMm = 15;
constexpr qreal kPaddingMm = 1.2;     // inside a cell, left and right
constexpr qreal kLinePaddingMm = 0.8; // inside a cell, above and below
constexpr qreal kGapMm = 4;           // between the facts, the table and the foot
constexpr qreal kMinLabelMm = 30;

qreal pixels(qreal mm)
{
    return mm * kResolution / 25.4;
}

QFont sized(const QFont& base, qreal points, bool bold)
{
    QFont font = base;
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A text laid out for the page, in the writer's pixels: its lines end at '\n' only, or also where
// they reach `width` when one is given.
class TextBlock {
public:
    TextBlock() = default;
    TextBlock(const QString& text, const QFont& font, QPaintDevice* device, qreal width = 0)
        : m_text(text)
    {
        QString lines = text;
        lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
        m_layout = std::make_shared<QTextLayout>(lines, font, device);
        QTextOption option;
        option.setWrapMode(width > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
        m_layout->setTextOption(option);
        m_layout->beginLayout();
        for (QTextLine line = m_layout->createLine(); line.isValid();
             line = m_layout->createLine()) {
            line.setLineWidth(width > 0 ? width : 1e7);
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
            m_width = qMax(m_width, line.naturalTextWidth());
        }
        m_layout->endLayout();
    }

    const QString& text() const { return m_text; }
    qreal width() const { return m_width; }
    qreal height() const { return m_height; }

    void draw(QPainter* painter, const QPointF& at) const
    {
        if (m_layout)
            m_layout->draw(painter, at);
    }

    // Its glyphs, font by font, each font's in the order drawn.
    QList<PdfTextLayer::Run> runs() const
    {
        QList<PdfTextLayer::Run> runs;
        if (m_layout) {
            for (const QGlyphRun& run : m_layout->glyphRuns())
                runs << PdfTextLayer::Run{run.rawFont(), run.glyphIndexes()};
        }
        return runs;
    }

private:
    QString m_text;
    std::shared_ptr<QTextLayout> m_layout; // QTextLayout cannot be copied
    qreal m_width = 0;
    qreal m_height = 0;
};

// The report laid out on pages: the facts at the top of the first, the table's head on each,
// then as many whole rows as fit, and the job's name and page number at the foot.
class Pages {
public:
    Pages(const ReportJob& job, const QList<ReportRow>& rows, QPdfWriter* writer);

    void paint(QPdfWriter* writer);
    const QString& drawn() const { return m_drawn; }
    const QList<PdfTextLayer::Run>& runs() const { return m_runs; }

private:
    using Row = std::vector<TextBlock>;

    void drawBlock(QPainter* painter, const TextBlock& block, const QPointF& at);
    qreal rowHeight(const Row& row) const;
    qreal drawRow(QPainter* painter, const Row& row, qreal top, bool head);

    QSizeF m_page;
    QFont m_body;
    std::vector<TextBlock> m_facts;
    QString m_jobName;
    std::vector<qreal> m_columns; // widths, padding included
    Row m_head;
    std::vector<Row> m_rows;
    std::vector<int> m_firstRow; // of each page, then m_rows.size()
    QString m_drawn;
    QList<PdfTextLayer::Run> m_runs; // in the order painted
};

Pages::Pages(const ReportJob& job, const QList<ReportRow>& rows, QPdfWriter* writer)
    : m_page(writer->pageLayout().paintRectPixels(kResolution).size()),
      m_body(sized(Application::withTraditionalChinese(QGuiApplication::font()), 9, false)),
      m_jobName(job.name)
{
    const qreal width = m_page.width();
    m_facts.emplace_back(ReportDocument::tr("Configuration report"), sized(m_body, 14, true),
                         writer, width);
    if (!job.name.isEmpty())
        m_facts.emplace_back(job.name, sized(m_body, 11, true), writer, width);
    QStringList facts;
    facts << ReportDocument::tr("Date: %1")
                 .arg(job.created.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    facts << ReportDocument::tr("This PC: %1").arg(job.computerName);
    if (!job.addresses.isEmpty())
        facts << ReportDocument::tr("This PC's addresses: %1")
                     .arg(job.addresses.join(ReportDocument::tr(", ")));
    if (!job.sheetFile.isEmpty())
        facts << ReportDocument::tr("Work sheet: %1").arg(job.sheetFile);
    facts << (rows.size() == 1 ? ReportDocument::tr("1 device configured")
                               : ReportDocument::tr("%1 devices configured").arg(rows.size()));
    for (const QString& fact : facts)
        m_facts.emplace_back(fact, m_body, writer, width);

    // Every value but the label is one unbroken line (or several, each unbroken); the label
    // wraps in what the others leave.
    const bool sheet = std::any_of(rows.cbegin(), rows.cend(),
                                   [](const ReportRow& row) { return row.sheetRow > 0; });
    QStringList heads;
    if (sheet)
        heads << ReportDocument::tr("Row");
    heads << ReportDocument::tr("Label") << ReportDocument::tr("Address given")
          << ReportDocument::tr("Hardware address") << ReportDocument::tr("Time")
          << ReportDocument::tr("Phone numbers");
    const int labelColumn = sheet ? 1 : 0;
    std::vector<std::vector<QString>> cells;
    for (const ReportRow& row : rows) {
        std::vector<QString> cell;
        if (sheet)
            cell.push_back(row.sheetRow > 0 ? QString::number(row.sheetRow) : QString());
        cell.push_back(row.label);
        if (row.dhcp)
            cell.push_back(row.address.isEmpty()
                               ? QStringLiteral("DHCP")
                               : QStringLiteral("DHCP\n") +
                                     ReportDocument::tr("announced from %1").arg(row.address));
        else
            cell.push_back(row.address + QLatin1Char('\n') +
                           ReportDocument::tr("gateway %1").arg(row.gateway));
        cell.push_back(row.hardwareAddress);
        cell.push_back(row.at.toString(QStringLiteral("yyyy-MM-dd\nHH:mm:ss")));
        cell.push_back(row.phones.join(QLatin1Char('\n')));
        cells.push_back(cell);
    }

    const qreal padding = 2 * pixels(kPaddingMm);
    const QFont bold = sized(m_body, 9, true);
    const QFontMetricsF headMetrics(bold, writer);
    m_columns.assign(heads.size(), 0);
    for (int column = 0; column < heads.size(); ++column) {
        if (column == labelColumn)
            continue;
        qreal widest = 0; // a head may wrap between its words
        for (const QString& word : heads[column].split(QLatin1Char(' ')))
            widest = qMax(widest, headMetrics.horizontalAdvance(word));
        for (const std::vector<QString>& cell : cells)
            widest = qMax(widest, TextBlock(cell[column], m_body, writer).width());
        m_columns[column] = std::ceil(widest) + padding;
    }
    const qreal others = std::accumulate(m_columns.cbegin(), m_columns.cend(), qreal(0));
    m_columns[labelColumn] = qMax(width - others, pixels(kMinLabelMm));

    for (int column = 0; column < heads.size(); ++column)
        m_head.emplace_back(heads[column], bold, writer, m_columns[column] - padding);
    for (const std::vector<QString>& cell : cells) {
        Row row;
        for (int column = 0; column < heads.size(); ++column)
            row.emplace_back(cell[column], m_body, writer,
                             column == labelColumn ? m_columns[column] - padding : 0);
        m_rows.push_back(row);
    }

    // Whole rows a page, below the facts on the first; a row taller than a page (a label far
    // longer than a sheet allows) has one of its own.
    const QFontMetricsF footMetrics(sized(m_body, 8, false), writer);
    const qreal bottom = m_page.height() - footMetrics.height() - pixels(kGapMm);
    qreal top = pixels(kGapMm);
    for (const TextBlock& fact : m_facts)
        top += fact.height();
    const qreal headHeight = rowHeight(m_head);
    qreal y = top + headHeight;
    m_firstRow.push_back(0);
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const qreal height = rowHeight(m_rows[i]);
        if (y + height > bottom && i > m_firstRow.back()) {
            m_firstRow.push_back(i);
            y = headHeight;
        }
        y += height;
    }
    m_firstRow.push_back(int(m_rows.size()));
}

qreal Pages::rowHeight(const Row& row) const
{
    qreal height = 0;
    for (const TextBlock& cell : row)
        height = qMax(height, cell.height());
    return height + 2 * pixels(kLinePaddingMm);
}

void Pages::drawBlock(QPainter* painter, const TextBlock& block, const QPointF& at)
{
    block.draw(painter, at);
    m_drawn += block.text();
    m_runs << block.runs();
}

qreal Pages::drawRow(QPainter* painter, const Row& row, qreal top, bool head)
{
    const qreal height = rowHeight(row);
    qreal left = 0;
    for (std::size_t column = 0; column < row.size(); ++column) {
        const QRectF cell(left, top, m_columns[column], height);
        if (head)
            painter->fillRect(cell, QColor(0xe8, 0xe8, 0xe8));
        painter->drawRect(cell);
        drawBlock(painter, row[column],
                  QPointF(left + pixels(kPaddingMm), top + pixels(kLinePaddingMm)));
        left += m_columns[column];
    }
    return top + height;
}

void Pages::paint(QPdfWriter* writer)
{
    QPainter painter(writer);
    painter.setPen(QPen(Qt::black, pixels(0.2)));
    const int pageCount = int(m_firstRow.size()) - 1;
    const QFont footFont = sized(m_body, 8, false);
    const QFontMetricsF footMetrics(footFont, writer);
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0)
            writer->newPage();
        qreal y = 0;
        if (page == 0) {
            for (const TextBlock& fact : m_facts) {
                drawBlock(&painter, fact, QPointF(0, y));
                y += fact.height();
            }
            y += pixels(kGapMm);
        }
        y = drawRow(&painter, m_head, y, true);
        for (int i = m_firstRow[page]; i < m_firstRow[page + 1]; ++i)
            y = drawRow(&painter, m_rows[i], y, false);

        const TextBlock number(ReportDocument::tr("Page %1 of %2").arg(page + 1).arg(pageCount),
                               footFont, writer);
        const qreal footTop = m_page.height() - footMetrics.height();
        const qreal nameWidth = m_page.width() - number.width() - pixels(kGapMm);
        const TextBlock name(footMetrics.elidedText(m_jobName, Qt::ElideMiddle, nameWidth),
                             footFont, writer);
        painter.drawLine(QPointF(0, footTop - pixels(1)),
                         QPointF(m_page.width(), footTop - pixels(1)));
        drawBlock(&painter, name, QPointF(0, footTop));
        drawBlock(&painter, number, QPointF(m_page.width() - number.width(), footTop));
    }
}

} // namespace

ReportDocument::ReportDocument(const ReportJob& job, const QList<ReportRow>& rows)
    : m_job(job), m_rows(rows)
{}

ReportDocument::ReportDocument(const ReportJob& job, const QList<ConfiguredDevice>& devices)
    : m_job(job)
{
    for (const ConfiguredDevice& device : devices)
        m_rows << ReportRow::from(device);
}

QByteArray ReportDocument::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QString drawn;
    QList<PdfTextLayer::Run> runs;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(kResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        writer.setTitle(m_job.name.isEmpty() ? tr("Configuration report") : m_job.name);
        writer.setCreator(QStringLiteral("Quorvane"));
        Pages pages(m_job, m_rows, &writer);
        pages.paint(&writer);
        drawn = pages.drawn();
        runs = pages.runs();
    }
    return PdfTextLayer::corrected(bytes, drawn, runs);
}

} // namespace quorvane
