#include "ui/report_row.h"

#include "provisioning/config_text.h"

#include <QCoreApplication>

namespace quorvane {

ReportRow ReportRow::from(const ConfiguredDevice& device)
{
    const ConfigRecord& record = device.record;
    ReportRow row;
    row.sheetRow = device.sheetRow;
    row.label = device.label;
    row.dhcp = record.addressMode != AddressMode::Static;
    if (row.dhcp) {
        row.address = device.device.toString();
    } else {
        row.address = QStringLiteral("%1/%2").arg(dottedQuadText(record.address),
                                                  QString::number(record.prefixLength));
        row.gateway = dottedQuadText(record.gateway);
    }
    // A MAC this PC could not confirm is not named: it may be another device's.
    row.hardwareAddress =
        device.hardwareNotConfirmed
            ? QCoreApplication::translate("quorvane::ReportDocument", "not confirmed")
            : device.hardwareAddress;
    row.at = device.at;
    for (int slot = 0; slot < record.phoneCount && slot < int(kPhoneSlots); ++slot) {
        // A slot's ASCII bytes up to its end or its first NUL.
        QString phone;
        for (const std::uint8_t byte : record.phones[static_cast<std::size_t>(slot)]) {
            if (byte == 0)
                break;
            phone += QChar(byte);
        }
        row.phones << phone.trimmed();
    }
    return row;
}

} // namespace quorvane
