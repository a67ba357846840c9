/*
 * Turns a list of configured devices into an HTML page, a few facts above a table with one row per
 * device, and prints that page as an A4 PDF in memory. The constructor fixes the time, the host
 * name and the addresses, and setThisPc can replace the last two. toPdf calls html at the time of
 * the call, so such changes must come before it. Text from outside is escaped on its way into the
 * HTML.
 */
#include "ui/report_document.h"

#include "delivery/local_network.h"
#include "provisioning/config_text.h"

#include <QBuffer>
#include <QHostInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

namespace quorvane {

namespace {

constexpr int kPdfResolution = 300;

QString Cell(const QString& text)
{
    // Unescaped, a label such as "A<B" would be parsed as markup and lose part of its text.
    return QStringLiteral("<td>%1</td>").arg(text.toHtmlEscaped());
}

// A cell whose text is one value, such as an address, and is not broken across lines.
QString WholeCell(const QString& text)
{
    return QStringLiteral("<td style=\"white-space: nowrap\">%1</td>").arg(text.toHtmlEscaped());
}

// A phone slot's ASCII bytes up to its end or its first NUL.
QString PhoneText(const PhoneNumber& phone)
{
    QString text;
    for (const std::uint8_t byte : phone) {
        if (byte == 0)
            break;
        text += QChar(byte);
    }
    // Padding goes too: the bytes "12 " followed by a NUL give "12".
    return text.trimmed();
}

} // namespace

ReportDocument::ReportDocument(const QList<ConfiguredDevice>& devices)
    : m_devices(devices), m_created(QDateTime::currentDateTime()),
      m_hostName(QHostInfo::localHostName())
{
    // Both values go into one arg call, so a "%1" within an interface name is not itself replaced.
    for (const LocalAddress& local : AddressesToShow(LocalIpv4Addresses()))
        m_addresses << QStringLiteral("%1 (%2)").arg(local.address.toString(), local.interfaceName);
}

void ReportDocument::setThisPc(const QString& hostName, const QStringList& addresses)
{
    m_hostName = hostName;
    m_addresses = addresses;
}

QString ReportDocument::html() const
{
    QString html = QStringLiteral("<html><body>");
    html += QStringLiteral("<h2>%1</h2>").arg(tr("Configuration report").toHtmlEscaped());
    QStringList facts;
    facts << tr("Date: %1").arg(m_created.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    facts << tr("This PC: %1").arg(m_hostName);
    // An empty list leaves the line out rather than showing a heading with nothing after it.
    if (!m_addresses.isEmpty())
        facts << tr("This PC's addresses: %1").arg(m_addresses.join(tr(", ")));
    if (!m_sheetFile.isEmpty())
        facts << tr("Work sheet: %1").arg(m_sheetFile);
    facts << (m_devices.size() == 1 ? tr("1 device configured")
                                    : tr("%1 devices configured").arg(m_devices.size()));
    // The facts are plain text up to here and are escaped once, whole; escaping a part earlier
    // would show "&amp;amp;" for "&".
    for (const QString& fact : facts)
        html += QStringLiteral("<p>%1</p>").arg(fact.toHtmlEscaped());

    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" "
                           "width=\"100%\"><thead><tr>");
    for (const QString& header :
         {tr("Time"), tr("Label"), tr("Device address"), tr("Hardware address"),
          tr("Network settings"), tr("Phone numbers")})
        html += QStringLiteral("<th align=\"left\">%1</th>").arg(header.toHtmlEscaped());
    html += QStringLiteral("</tr></thead>");
    for (const ConfiguredDevice& device : m_devices) {
        const ConfigRecord& r = device.record;
        const QString network =
            r.addressMode == AddressMode::Static
                ? tr("%1/%2, gateway %3")
                      .arg(DottedQuadText(r.address), QString::number(r.prefixLength),
                           DottedQuadText(r.gateway))
                : QStringLiteral("DHCP");
        QStringList phones;
        // The second bound holds when phoneCount exceeds kPhoneSlots: the surplus is ignored, not
        // read. Each number is escaped here because the cell below is built without Cell, whose
        // escaping would turn the <br> separators into visible text.
        for (int slot = 0; slot < r.phoneCount && slot < int(kPhoneSlots); ++slot)
            phones << PhoneText(r.phones[static_cast<std::size_t>(slot)]).toHtmlEscaped();
        html +=
            QStringLiteral("<tr>") +
            WholeCell(device.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) +
            Cell(device.label) + WholeCell(device.device.toString()) +
            WholeCell(device.hardwareNotConfirmed ? tr("not confirmed") : device.hardwareAddress) +
            Cell(network) +
            QStringLiteral("<td style=\"white-space: nowrap\">%1</td></tr>")
                .arg(phones.join(QStringLiteral("<br>")));
    }
    html += QStringLiteral("</table></body></html>");
    return html;
}

QByteArray ReportDocument::toPdf() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner block destroys the writer before bytes is returned, so the PDF is finished by
        // then.
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
        writer.setTitle(tr("Configuration report"));
        writer.setCreator(QStringLiteral("Quorvane"));
        // Laid out on the page's printable area as it is, in the document's own pixels (1/96
        // inch), with no margin of its own beyond the page's.
        QTextDocument document;
        QFont font = document.defaultFont();
        font.setPointSizeF(9);
        document.setDefaultFont(font);
        document.setDocumentMargin(0);
        // A4 less 15 mm on each side is 180 by 267 mm, about 680 by 1009 pixels at 96 per inch.
        // With a page size set, print keeps these pages instead of laying out its own with margins
        // and page numbers.
        document.setPageSize(writer.pageLayout().paintRectPixels(96).size());
        document.setHtml(html());
        document.print(&writer);
    }
    return bytes;
}

} // namespace quorvane
