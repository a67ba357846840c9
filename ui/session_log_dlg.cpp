#include "ui/session_log_dlg.h"

#include "provisioning/session_log.h"
#include "ui/session_log_model.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const LanguageText kTitle = {"Session Log", "工作記錄"};
const LanguageText kSave = {"Save…", "儲存…"};
const LanguageText kClose = {"Close", "關閉"};

} // namespace

SessionLogDlg::SessionLogDlg(QWidget* parent)
    : QDialog(parent), m_model(new SessionLogModel(this)), m_table(new QTableView(this)),
      m_save(new QPushButton(this))
{
    setObjectName(QStringLiteral("sessionLog"));
    m_table->setModel(m_model);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    // Every row is one line high: the view never measures the rows to lay them out.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->setWordWrap(false);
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
    m_model->setRows(log.rows(), language);
    m_save->setEnabled(!log.isEmpty());
    m_table->resizeColumnsToContents();
    fitWidth();
    m_table->scrollToBottom();
}

void SessionLogDlg::append(const ConfiguredDevice& device)
{
    const bool atBottom =
        m_table->verticalScrollBar()->value() == m_table->verticalScrollBar()->maximum();
    m_model->append(device);
    m_save->setEnabled(true);
    // Only the new row is measured: a column grows when its text is wider than the column.
    const int row = m_model->rowCount() - 1;
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 8;
    bool grew = false;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const int width = m_table->fontMetrics().horizontalAdvance(
                              m_model->index(row, column).data().toString()) +
                          margin;
        if (width > m_table->columnWidth(column)) {
            m_table->setColumnWidth(column, width);
            grew = true;
        }
    }
    if (grew)
        fitWidth();
    if (atBottom)
        m_table->scrollToBottom();
}

// The window wide enough to show every column whole (within the screen), so the last one is
// never cut off.
void SessionLogDlg::fitWidth()
{
    int total = m_table->frameWidth() * 2 + m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_model->columnCount(); ++column)
        total += m_table->columnWidth(column);
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    int wanted = total + margins;
    if (const QScreen* screen = this->screen())
        wanted = qMin(wanted, screen->availableGeometry().width());
    if (width() < wanted)
        resize(wanted, height());
}
