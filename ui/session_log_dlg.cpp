#include "ui/session_log_dlg.h"

#include "provisioning/config_text.h"
#include "provisioning/session_log.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const char* const kColumns[] = {
    QT_TRANSLATE_NOOP("SessionLogDlg", "Time"),
    QT_TRANSLATE_NOOP("SessionLogDlg", "Device"),
    QT_TRANSLATE_NOOP("SessionLogDlg", "Interface"),
    QT_TRANSLATE_NOOP("SessionLogDlg", "Network"),
    QT_TRANSLATE_NOOP("SessionLogDlg", "Phone numbers"),
    QT_TRANSLATE_NOOP("SessionLogDlg", "Result"),
};

// What the device was given: its static address and gateway, or DHCP (the same in every language).
QString NetworkCell(const quorvane::ConfigRecord& record)
{
    if (record.addressMode != quorvane::AddressMode::Static)
        return QStringLiteral("DHCP");
    return SessionLogDlg::tr("%1/%2, gateway %3")
        .arg(DottedQuadText(record.address), QString::number(record.prefixLength),
             DottedQuadText(record.gateway));
}

} // namespace

SessionLogDlg::SessionLogDlg(QWidget* parent)
    : QDialog(parent), m_table(new QTableWidget(this)), m_save(new QPushButton(this))
{
    setObjectName(QStringLiteral("sessionLog"));
    m_table->setColumnCount(static_cast<int>(std::size(kColumns)));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_close = buttons->button(QDialogButtonBox::Close);
    buttons->addButton(m_save, QDialogButtonBox::ActionRole);
    connect(m_save, &QPushButton::clicked, this, &SessionLogDlg::saveRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_table);
    column->addWidget(buttons);
    resize(720, 300);
}

void SessionLogDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void SessionLogDlg::setLog(const SessionLog& log)
{
    m_log = &log;
    retranslate();
}

// Writes every text in the interface language: the window's own and the rows of the log.
void SessionLogDlg::retranslate()
{
    setWindowTitle(tr("Session Log"));
    m_save->setText(tr("Save…"));
    m_close->setText(tr("Close"));
    QStringList headers;
    for (const char* column : kColumns)
        headers << tr(column);
    m_table->setHorizontalHeaderLabels(headers);
    if (!m_log)
        return;
    const SessionLog& log = *m_log;
    m_table->setRowCount(static_cast<int>(log.rows().size()));
    int row = 0;
    for (const ConfiguredDevice& device : log.rows()) {
        const QStringList cells = {device.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                   device.device.toString(),
                                   device.interfaceName,
                                   NetworkCell(device.record),
                                   QString::number(device.record.phoneCount),
                                   tr("configured")};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
    m_table->resizeColumnsToContents();
    m_save->setEnabled(!log.isEmpty());
    if (row > 0)
        m_table->scrollToBottom();
}
