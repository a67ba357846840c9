#include "ui/phone_list_editor.h"

#include "config/config_packet.h"
#include "config/form_conversion.h"
#include "ui/load_numbers_dialog.h"
#include "ui/messages.h"
#include "ui/object_names.h"
#include "ui/phone_lines.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <utility>

namespace quorvane {

namespace {

constexpr int kRows = static_cast<int>(kPhoneSlots);

// The list's column split: one ninth of the client width (after a 20-pixel margin) for No., eight
// ninths for the numbers, so that ten digits fit in either language.
constexpr int kColumnMargin = 20;

// Tighter than the style's, so the window fits a laptop screen at 150 %.
const QMargins kGroupMargins(6, 4, 6, 6);

QLabel* newLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

PhoneListEditor::PhoneListEditor(QWidget* parent)
    : QGroupBox(parent), m_list(new QTableWidget(this)),
      m_countLabel(newLabel(ObjectNames::kLabelPhoneCount, this)), m_count(new QComboBox(this)),
      m_load(new QPushButton(this)), m_rowNoLabel(newLabel(ObjectNames::kLabelRowNo, this)),
      m_rowNo(new QLineEdit(this)), m_phoneLabel(newLabel(ObjectNames::kLabelPhone, this)),
      m_phone(new QLineEdit(this)), m_set(new QPushButton(this))
{
    const std::pair<QWidget*, const char*> names[] = {
        {this, ObjectNames::kPhoneGroup},          {m_count, ObjectNames::kPhoneCountBox},
        {m_load, ObjectNames::kLoadNumbersButton}, {m_list, ObjectNames::kPhoneList},
        {m_rowNo, ObjectNames::kRowNumberEdit},    {m_phone, ObjectNames::kPhoneEdit},
        {m_set, ObjectNames::kSetPhoneButton}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    for (QPushButton* button : {m_load, m_set})
        button->setAutoDefault(false);

    for (int count = 0; count <= kRows; ++count)
        m_count->addItem(QString::number(count));
    m_rowNo->setReadOnly(true);
    m_rowNoLabel->setText(QStringLiteral("No."));
    m_phone->setMaxLength(static_cast<int>(kPhoneLength));

    // A report-style list: whole rows selected, never edited in place, Tab leaves it, the header
    // only labels, and all five rows show without scrolling.
    m_list->verticalHeader()->hide();
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setWordWrap(false);
    m_list->setTabKeyNavigation(false);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView* header = m_list->horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsClickable(false);
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->verticalHeader()->setMinimumSectionSize(0);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 4);
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("Phone Number")});
    m_list->setRowCount(kRows);
    for (int row = 0; row < kRows; ++row) {
        m_list->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        m_list->setItem(row, 1, new QTableWidgetItem());
    }
    // As wide as the group: the columns follow the list's width, so its width must not follow
    // the columns.
    m_list->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_list->setMinimumWidth(30 * m_list->fontMetrics().averageCharWidth());
    m_list->viewport()->installEventFilter(this);

    // Readers on Linux name an input by the label that has it as buddy.
    m_countLabel->setBuddy(m_count);
    m_rowNoLabel->setBuddy(m_rowNo);
    m_phoneLabel->setBuddy(m_phone);

    auto* top = new QHBoxLayout;
    top->addWidget(m_countLabel);
    top->addWidget(m_count);
    top->addStretch(1);
    top->addWidget(m_load);
    auto* edits = new QHBoxLayout;
    edits->addWidget(m_rowNoLabel);
    edits->addWidget(m_rowNo);
    edits->addSpacing(12);
    edits->addWidget(m_phoneLabel);
    edits->addWidget(m_phone, 1);
    edits->addWidget(m_set);
    edits->addStretch(1);
    m_rowNo->setFixedWidth(m_rowNo->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kGroupMargins);
    column->setSpacing(4);
    column->addLayout(top);
    column->addWidget(m_list);
    column->addLayout(edits);

    // activated: the user's choices only, not the program's own selections.
    connect(m_count, &QComboBox::activated, this, &PhoneListEditor::onCountActivated);
    connect(m_set, &QPushButton::clicked, this, &PhoneListEditor::onSetClicked);
    connect(m_load, &QPushButton::clicked, this, &PhoneListEditor::onLoadClicked);
    // The list reports selection and focus changes row by row, the focused row last, so the
    // edits follow the row the user last clicked or moved to. Text changes are not reported.
    const QItemSelectionModel* selection = m_list->selectionModel();
    connect(selection, &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection& deselected) {
                notifyRows(deselected);
                notifyRows(selected);
                onRowChosen(m_list->currentIndex().row());
                selectCurrentRow();
            });
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                onRowChosen(current.row());
                selectCurrentRow();
            });
    retranslate();
}

int PhoneListEditor::count() const
{
    return m_count->currentIndex();
}

QStringList PhoneListEditor::numbers() const
{
    QStringList numbers;
    for (int row = 0; row < kRows; ++row)
        numbers << m_list->item(row, 1)->text();
    return numbers;
}

void PhoneListEditor::setNumbers(const QStringList& numbers)
{
    setNumbers(numbers, static_cast<int>(qMin<qsizetype>(numbers.size(), kRows)));
}

void PhoneListEditor::setNumbers(const QStringList& rows, int count)
{
    for (int row = 0; row < kRows; ++row)
        m_list->item(row, 1)->setText(rows.value(row));
    m_count->setCurrentIndex(qBound(0, count, kRows));
    onCountActivated();
}

QWidget* PhoneListEditor::firstInput() const
{
    return m_list;
}

QWidget* PhoneListEditor::lastInput() const
{
    return m_set;
}

QWidget* PhoneListEditor::chainTabOrder(QWidget* previous)
{
    for (QWidget* input :
         std::initializer_list<QWidget*>{m_list, m_count, m_load, m_rowNo, m_phone, m_set}) {
        setTabOrder(previous, input);
        previous = input;
    }
    return previous;
}

void PhoneListEditor::setLocked(bool locked)
{
    m_count->setEnabled(!locked);
    m_load->setEnabled(!locked);
    m_set->setEnabled(!locked);
}

void PhoneListEditor::retranslate()
{
    setTitle(tr("Phone Number List"));
    m_countLabel->setText(tr("How many phone number"));
    m_load->setText(tr("Load multiple"));
    m_phoneLabel->setText(tr("Phone Number"));
    m_set->setText(tr("Set"));
    // The Chinese header keeps the misspelling 電話號嗎 on purpose: users know the list by it.
    m_list->horizontalHeaderItem(0)->setText(tr("No."));
    m_list->horizontalHeaderItem(1)->setText(tr("Phone Number"));
    m_list->setAccessibleName(title());
    m_count->setAccessibleName(m_countLabel->text());
    m_rowNo->setAccessibleName(m_rowNoLabel->text());
    m_phone->setAccessibleName(m_phoneLabel->text());
    // Five rows and the header, whatever the font.
    m_list->setFixedHeight(m_list->horizontalHeader()->sizeHint().height() +
                           kRows * m_list->verticalHeader()->defaultSectionSize() +
                           2 * m_list->frameWidth());
}

bool PhoneListEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    return QGroupBox::eventFilter(watched, event);
}

void PhoneListEditor::fitColumns()
{
    const int ninth = (m_list->viewport()->width() - kColumnMargin) / 9;
    m_list->setColumnWidth(0, ninth);
    m_list->setColumnWidth(1, 8 * ninth);
}

void PhoneListEditor::onCountActivated()
{
    const int count = m_count->currentIndex();
    // Set now writes row count, so that row is the one selected (none for a count of 0).
    if (count > 0) {
        m_list->setCurrentCell(count - 1, 0,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        m_list->selectionModel()->clearCurrentIndex(); // first, or it would be reselected
        m_list->clearSelection();
    }
    m_rowNo->setText(QString::number(count));
    for (int row = 0; row < kRows; ++row)
        m_list->item(row, 0)->setText(row < count ? QString::number(row + 1) : QString());
    m_phone->clear();
}

// The row the edits show and Set writes is the list's current row; it is always shown selected,
// also when the list gets the focus by Tab, which makes a row current without selecting it.
void PhoneListEditor::selectCurrentRow()
{
    const int row = m_list->currentRow();
    QItemSelectionModel* selection = m_list->selectionModel();
    if (row >= 0 && !selection->isRowSelected(row))
        selection->select(m_list->model()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void PhoneListEditor::notifyRows(const QItemSelection& rows)
{
    for (const QModelIndex& index : rows.indexes()) {
        if (index.column() == 0)
            onRowChosen(index.row());
    }
}

void PhoneListEditor::onRowChosen(int row)
{
    if (row < 0)
        return;
    m_rowNo->setText(QString::number(row + 1));
    m_phone->setText(m_list->item(row, 1)->text());
}

void PhoneListEditor::onSetClicked()
{
    const QString phone = m_phone->text();
    // Refused here, not first at Set Config, so the list never holds a number that cannot go out.
    const QString refusal = phoneRefusal(phone);
    if (!refusal.isEmpty()) {
        Messages::show(window(), refusal);
        return;
    }
    // Only the row number's first 7 characters are read, as the device's tool reads them, so a
    // longer text is judged by its start.
    const QString number = m_rowNo->text().left(7);
    if (number.isEmpty()) {
        Messages::show(window(), QStringLiteral("No is empty."));
        return;
    }
    const int row = readDecimal(number.toStdString());
    if (row >= 1 && row <= kRows)
        m_list->item(row - 1, 1)->setText(phone);
}

void PhoneListEditor::onLoadClicked()
{
    LoadNumbersDialog dialog(window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList numbers = dialog.numbers();
    // Row by row, as if the user selected each row, set it and raised the count.
    for (int row = 0; row < numbers.size(); ++row) {
        m_list->clearSelection();
        m_list->selectRow(row);
        m_list->item(row, 1)->setText(numbers[row]);
        m_count->setCurrentIndex(row + 1);
        onCountActivated();
    }
}

} // namespace quorvane
