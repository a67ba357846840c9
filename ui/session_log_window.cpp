#include "ui/session_log_window.h"

#include "ui/object_names.h"
#include "ui/session_log_model.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace quorvane {

SessionLogWindow::SessionLogWindow(SessionLogModel* log, QWidget* parent)
    : QDialog(parent), m_model(log), m_table(new QTableView(this)), m_save(new QPushButton(this))
{
    setObjectName(QLatin1String(ObjectNames::kSessionLogWindow));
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
    connect(m_save, &QPushButton::clicked, this, &SessionLogWindow::saveRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Taken before the rows come: at the bottom, the view follows the log.
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, [this] {
        const QScrollBar* scroll = m_table->verticalScrollBar();
        m_followLog = scroll->value() == scroll->maximum();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { onRowsInserted(first, last); });
    // A hardware address learnt after its row came.
    connect(m_model, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (from.isValid() && to.isValid())
                    growColumns(from.row(), to.row());
            });
    auto* column = new QVBoxLayout(this);
    column->addWidget(m_table);
    column->addWidget(buttons);
    resize(720, 300);
    retranslate();
    m_save->setEnabled(m_model->rowCount() > 0);
    m_table->resizeColumnsToContents();
    showFilledColumns(0, m_model->rowCount() - 1);
    fitWidth();
    m_table->scrollToBottom();
}

void SessionLogWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        m_model->retranslate();
        m_table->resizeColumnsToContents();
        fitWidth();
    }
    QDialog::changeEvent(event);
}

void SessionLogWindow::retranslate()
{
    setWindowTitle(tr("Session Log"));
    m_save->setText(tr("Save…"));
    m_close->setText(tr("Close"));
}

void SessionLogWindow::onRowsInserted(int first, int last)
{
    m_save->setEnabled(true);
    growColumns(first, last);
    if (m_followLog)
        m_table->scrollToBottom();
}

// Only these rows are measured: a column grows when their text is wider than the column.
void SessionLogWindow::growColumns(int first, int last)
{
    const int margin = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 8;
    bool grew = showFilledColumns(first, last);
    for (int row = first; row <= last; ++row) {
        for (int column = 0; column < m_model->columnCount(); ++column) {
            if (m_table->isColumnHidden(column))
                continue;
            const int width = m_table->fontMetrics().horizontalAdvance(
                                  m_model->index(row, column).data().toString()) +
                              margin;
            if (width > m_table->columnWidth(column)) {
                m_table->setColumnWidth(column, width);
                grew = true;
            }
        }
    }
    if (grew)
        fitWidth();
}

// The work sheet's columns and the hardware address stay hidden until a device has one: without
// a work sheet, or on loopback, the columns would be empty. True when a column was shown.
bool SessionLogWindow::showFilledColumns(int first, int last)
{
    bool shown = false;
    for (const int column : {SessionLogModel::kLabelColumn, SessionLogModel::kSheetColumn,
                             SessionLogModel::kRowColumn, SessionLogModel::kHardwareColumn}) {
        bool filled = false;
        for (int row = first; row <= last && !filled; ++row)
            filled = !m_model->index(row, column).data().toString().isEmpty();
        if (filled && m_table->isColumnHidden(column)) {
            m_table->showColumn(column);
            m_table->resizeColumnToContents(column);
            shown = true;
        } else if (!filled && first == 0 && last == m_model->rowCount() - 1) {
            m_table->hideColumn(column);
        }
    }
    return shown;
}

// The window wide enough to show every column whole (within the screen), so the last one is
// never cut off.
void SessionLogWindow::fitWidth()
{
    int total = m_table->frameWidth() * 2 + m_table->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!m_table->isColumnHidden(column))
            total += m_table->columnWidth(column);
    }
    const int margins = layout()->contentsMargins().left() + layout()->contentsMargins().right();
    int wanted = total + margins;
    if (const QScreen* screen = this->screen())
        wanted = qMin(wanted, screen->availableGeometry().width());
    if (width() < wanted)
        resize(wanted, height());
}

} // namespace quorvane
