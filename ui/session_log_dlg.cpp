#include "ui/session_log_dlg.h"

#include "provisioning/config_text.h"
#include "provisioning/session_log.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const LanguageText kTitle = {"Session Log", "工作記錄"};
const LanguageText kColumns[] = {
    {"Time", "時間"},
    {"Device", "設備"},
    {"Interface", "介面"},
    {"Network", "網路"},
    {"Phone numbers", "電話號碼"},
    {"Result", "結果"},
};
const LanguageText kConfigured = {"configured", "已設定"};
const LanguageText kSave = {"Save…", "儲存…"};
const LanguageText kClose = {"Close", "關閉"};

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

void SessionLogDlg::setLog(const SessionLog& log, Language language)
{
    setWindowTitle(kTitle.in(language));
    m_save->setText(kSave.in(language));
    m_close->setText(kClose.in(language));
    QStringList headers;
    for (const LanguageText& column : kColumns)
        headers << column.in(language);
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setRowCount(static_cast<int>(log.rows().size()));
    int row = 0;
    for (const ConfiguredDevice& device : log.rows()) {
        const QStringList cells = {device.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                   device.device.toString(),
                                   device.interfaceName,
                                   NetworkText(device.record),
                                   QString::number(device.record.phoneCount),
                                   kConfigured.in(language)};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        ++row;
    }
    m_table->resizeColumnsToContents();
    m_save->setEnabled(!log.isEmpty());
    if (row > 0)
        m_table->scrollToBottom();
}
