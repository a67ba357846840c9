/*
 * Shows the log as a table in a dialog that widens to fit its columns. setLog() replaces the rows
 * and sizes the columns to them; append() adds one row and measures that row alone, so a long log
 * costs no more to extend than a short one. setLog() ends at the newest row, append() goes there
 * only if the user was already at the bottom. On a change of language the texts are renewed first,
 * as the column widths are then taken from them.
 */
#include "ui/session_log_dlg.h"

#include "provisioning/session_log.h"
#include "ui/session_log_model.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

using namespace quorvane;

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
    // The box creates and owns its Close button. The pointer must be set before retranslate() runs
    // below, which writes the button's text through it.
    m_close = buttons->button(QDialogButtonBox::Close);
    // ActionRole neither accepts nor rejects, so a click on Save leaves the dialog open.
    buttons->addButton(m_save, QDialogButtonBox::ActionRole);
    connect(m_save, &QPushButton::clicked, this, &SessionLogDlg::saveRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_table);
    column->addWidget(buttons);
    resize(720, 300);
    retranslate();
}

void SessionLogDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        m_model->retranslate();
        m_table->resizeColumnsToContents();
        fitWidth();
    }
    QDialog::changeEvent(event);
}

void SessionLogDlg::retranslate()
{
    setWindowTitle(tr("Session Log"));
    m_save->setText(tr("Save…"));
    m_close->setText(tr("Close"));
}

void SessionLogDlg::setLog(const SessionLog& log)
{
    m_model->setRows(log.rows());
    m_save->setEnabled(!log.isEmpty());
    m_table->resizeColumnsToContents();
    fitWidth();
    m_table->scrollToBottom();
}

void SessionLogDlg::append(const ConfiguredDevice& device)
{
    // Read before the row goes in, as the new row can raise the maximum. While everything fits,
    // both values are 0, which counts as being at the bottom.
    const bool atBottom =
        m_table->verticalScrollBar()->value() == m_table->verticalScrollBar()->maximum();
    m_model->append(device);
    m_save->setEnabled(true);
    // Only the new row is measured: a column grows when its text is wider than the column.
    const int row = m_model->rowCount() - 1;
    // Space around the text: with a focus margin of 2 pixels it is 2 * 2 + 8 = 12, so a text 100
    // wide needs a column of 112.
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
    // The window is only widened: one the user made larger keeps its size, and the height is left
    // alone.
    if (width() < wanted)
        resize(wanted, height());
}
