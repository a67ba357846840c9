/*
 * Carries a provisioning job across several waits: it starts one ProvisioningRun at a time and
 * turns that run's signals into a status that is published whole on each change. For a device,
 * keepRecord() runs before its packet goes out and onDeviceConfigured() after; the latter moves
 * the sheet's cursor, adds the record and ends the run when no row is left. Addresses and labels
 * given earlier decide which rows are done and which addresses are refused, so they belong in
 * through addGiven() before start(). Calls that open, close or move the sheet do nothing while a
 * run is going. Hardware addresses learnt late are filled in by a timer of their own.
 */
#include "provisioning/provisioning_session.h"

#include "config/ipv4.h"
#include "provisioning/config_text.h"
#include "provisioning/hardware_address.h"
#include "provisioning/work_sheet_text.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>

namespace quorvane {

namespace {

// How often this PC's neighbour table is read while a device's hardware address may still come:
// often enough that a console line waiting for it is not held back noticeably.
constexpr std::chrono::milliseconds kHardwareAddressPoll{20};

} // namespace

// second is the length of one shown second, so a short one makes the status tick and count faster
// without other changes.
ProvisioningSession::ProvisioningSession(const RunOptions& options,
                                         std::chrono::milliseconds second, QObject* parent)
    : QObject(parent), m_options(options), m_second(second)
{
    // The runs of this session share one memory of answered devices, so a device answered in one
    // run is still held off when the next run starts.
    m_options.answered = &m_answered;
    m_options.record = [this](const ConfiguredDevice& device) {
        return keepRecord(device);
    };
    // The keeper has already taken the record when sending fails, so it is told to take it back;
    // the run itself goes on waiting.
    m_options.notSent = [this](const ConfiguredDevice&) {
        if (m_withdraw)
            m_withdraw();
    };
    m_tick.setInterval(m_second);
    connect(&m_tick, &QTimer::timeout, this, &ProvisioningSession::updateWaiting);
    m_hardwareTimer.setInterval(kHardwareAddressPoll);
    connect(&m_hardwareTimer, &QTimer::timeout, this, &ProvisioningSession::readHardwareAddresses);
}

ProvisioningSession::~ProvisioningSession() = default;

// The cursor starts at index 0 even if that row is done: start() and setRedoRows() pass over done
// rows. Refused during a run, because the run reads its rows out of m_sheet through nextRow().
void ProvisioningSession::openSheet(const QString& fileName, const std::vector<WorkSheetRow>& rows,
                                    const Profile& base)
{
    if (m_running)
        return;
    m_sheet = Sheet{fileName, rows, base, 0};
    m_jobSheetFile = fileName;
    // Why the last run stopped (another sheet's row, this PC's address) is not this sheet's.
    if (m_status.phase == WaitStatus::Phase::Ended) {
        m_status.reason.clear();
        m_status.phase = WaitStatus::Phase::Ready;
    }
    updateSheetStatus();
    publish();
    emit sheetChanged();
}

// m_jobSheetFile is left as it is, so jobDevices() still finds the devices of the sheet after it
// was closed.
void ProvisioningSession::closeSheet()
{
    if (m_running || !m_sheet)
        return;
    m_sheet.reset();
    updateSheetStatus();
    publish();
    emit sheetChanged();
}

QString ProvisioningSession::sheetFile() const
{
    return m_sheet ? m_sheet->fileName : QString();
}

std::optional<Profile> ProvisioningSession::sheetBase() const
{
    if (!m_sheet)
        return std::nullopt;
    return m_sheet->base;
}

int ProvisioningSession::sheetRowCount() const
{
    return m_sheet ? static_cast<int>(m_sheet->rows.size()) : 0;
}

// The cursor is an index from 0; equal to the row count it means that no row is left. The pointer
// leads into m_sheet, so it must not be kept past openSheet() or closeSheet().
const WorkSheetRow* ProvisioningSession::nextRow() const
{
    if (!m_sheet || m_sheet->next >= sheetRowCount())
        return nullptr;
    return &m_sheet->rows[static_cast<std::size_t>(m_sheet->next)];
}

void ProvisioningSession::skipRow()
{
    // nextRow() is not null only with a sheet open, which makes m_sheet->next valid here; at the
    // end of the sheet nothing moves.
    if (nextRow() && !m_running)
        moveCursor(m_sheet->next + 1);
}

void ProvisioningSession::startAtRow(int row)
{
    if (m_sheet && !m_running)
        moveCursor(row);
}

void ProvisioningSession::startAtSpreadsheetRow(int row)
{
    // The rows that rowsFrom() returns are taken as those still ahead: of 10 rows, 4 returned put
    // the cursor at index 6, and none returned puts it at 10, the end.
    if (m_sheet && !m_running)
        moveCursor(sheetRowCount() - static_cast<int>(rowsFrom(m_sheet->rows, row).size()));
}

// Needs an open sheet; the callers check that. Out of range values are clamped: with 5 rows, -1
// becomes 0 and 7 becomes 5, which is the valid "no row left" position.
void ProvisioningSession::moveCursor(int row)
{
    m_sheet->next = qBound(0, row, sheetRowCount());
    updateSheetStatus();
    publish();
    emit sheetChanged();
}

void ProvisioningSession::holdOff(const QHostAddress& device, std::chrono::milliseconds ago,
                                  const QString& hardwareAddress)
{
    m_answered.remember(device, m_options.holdOff, ago, hardwareAddress);
}

namespace {

// Sheets are known by their file name: the same on every PC and on every day, wherever the file
// was copied; letter case aside, as Windows names files.
QString sheetKey(const QString& fileName)
{
    return fileName.toCaseFolded();
}

// A label on a sheet ("" for a log's row from before the sheet column: any sheet).
QString labelKey(const QString& label, const QString& sheet)
{
    // The zero character keeps the two parts apart: without it, label "a" on sheet "bc" and label
    // "ab" on sheet "c" would share a key.
    return label + QChar(0) + sheetKey(sheet);
}

} // namespace

// One address can have several holders, as earlier runs or logs may name it more than once; the
// same label on the same sheet is listed once. Without an address (a device not in static mode)
// only the label is noted.
void ProvisioningSession::addGiven(const std::optional<Ipv4Octets>& address, const QString& label,
                                   const QString& sheet)
{
    if (address) {
        QList<GivenDevice>& holders = m_givenAddresses[toNumber(*address)];
        const bool known = std::any_of(holders.begin(), holders.end(), [&](const GivenDevice& d) {
            return d.label == label && sheetKey(d.sheet) == sheetKey(sheet);
        });
        if (!known)
            holders.append(GivenDevice{label, sheet});
    }
    // An empty label is not noted, otherwise one unlabelled device would mark every unlabelled row
    // as done.
    if (!label.isEmpty())
        m_givenLabels.insert(labelKey(label, sheet));
}

// Goes by the label alone, not the address: a row whose address was changed in the sheet still
// counts as done. The key with an empty sheet finds devices noted without a sheet name, which
// match on any sheet.
bool ProvisioningSession::isRowDone(const WorkSheetRow& row) const
{
    const QString label = QString::fromStdString(row.label);
    return m_givenLabels.contains(labelKey(label, QString())) ||
           m_givenLabels.contains(labelKey(label, sheetFile()));
}

// A holder is this row's own device when the labels match and its sheet is the same or unknown, so
// a row may be sent again with its own address. If the address went to "A7" with no sheet noted,
// row "A7" is accepted and row "B1" is refused. Rows that are not static have no address to clash.
std::optional<GivenDevice> ProvisioningSession::otherHolder(const WorkSheetRow& row) const
{
    if (row.profile.mode != AddressMode::Static)
        return std::nullopt;
    const QString label = QString::fromStdString(row.label);
    const QString sheet = sheetKey(sheetFile());
    for (const GivenDevice& holder : m_givenAddresses.value(toNumber(row.profile.address))) {
        if (holder.label != label || (!holder.sheet.isEmpty() && sheetKey(holder.sheet) != sheet))
            return holder;
    }
    return std::nullopt;
}

int ProvisioningSession::doneRowCount() const
{
    if (!m_sheet)
        return 0;
    int done = 0;
    for (const WorkSheetRow& row : m_sheet->rows)
        done += isRowDone(row) ? 1 : 0;
    return done;
}

// During a run the choice takes effect when the cursor next moves on after a device. Turning it on
// does not bring the cursor back to rows already passed.
void ProvisioningSession::setRedoRows(bool redo)
{
    m_redoRows = redo;
    if (!m_running)
        passDoneRows();
}

// Counts from the cursor on: with 5 rows, the cursor at index 2 and the row at index 3 done, 2 are
// left, or 3 when done rows are sent again.
int ProvisioningSession::rowsLeft() const
{
    int left = 0;
    for (int row = nextSheetRow(); row < sheetRowCount(); ++row)
        left += m_redoRows || !isRowDone(m_sheet->rows[static_cast<std::size_t>(row)]) ? 1 : 0;
    return left;
}

// The first row from `from` on that is to be sent: rows done are passed over, unless they are to
// be sent again.
int ProvisioningSession::rowToSendFrom(int from) const
{
    while (!m_redoRows && from < sheetRowCount() &&
           isRowDone(m_sheet->rows[static_cast<std::size_t>(from)]))
        ++from;
    return from;
}

void ProvisioningSession::passDoneRows()
{
    if (!m_sheet)
        return;
    // The cursor is moved only if it changes, so that listeners get no signals for nothing.
    const int next = rowToSendFrom(m_sheet->next);
    if (next != m_sheet->next)
        moveCursor(next);
}

void ProvisioningSession::setRecordKeeper(std::function<bool(const ConfiguredDevice&)> keep,
                                          std::function<void()> withdraw)
{
    m_keep = std::move(keep);
    m_withdraw = std::move(withdraw);
}

// The record as the keeper gets it: the hardware address is in it when this PC knows it already
// (a device it has not spoken to before is in its neighbour table only once the packet went out).
bool ProvisioningSession::keepRecord(const ConfiguredDevice& configured)
{
    // Without a keeper the packet may go out; nothing has to be kept first.
    if (!m_keep)
        return true;
    ConfiguredDevice device = configured;
    device.hardwareAddress = hardwareAddressOf(device);
    if (m_keep(device))
        return true;
    // This is called from inside the run, so the run is only stopped here, not deleted. Returning
    // false afterwards is what holds the packet back.
    endRun();
    m_status.reason.clear();
    setPhase(WaitStatus::Phase::Stopped);
    emit recordNotKept(device);
    return false;
}

void ProvisioningSession::start(const Profile& settings, bool severalDevices)
{
    if (m_running)
        return;
    // Done rows are passed first, so that the check below sees the row that would really be sent;
    // a sheet with nothing left to send starts no run and emits nothing.
    passDoneRows();
    if (m_sheet && !nextRow())
        return;
    // Deleted later, not at once: start() may be called from a receiver of the old run's signal,
    // while that run is still executing.
    if (m_run)
        m_run->deleteLater();
    m_severalDevices = severalDevices;
    // With a sheet the first row's profile counts, not settings. Its address is noted now, so
    // subnetUsedUpText() has one to name even before a device was configured.
    const Profile& first = nextRow() ? nextRow()->profile : settings;
    m_lastAddress = first.address;
    m_lastPrefix = first.prefix;
    RunOptions options = m_options;
    options.severalDevices = severalDevices;
    // The run gets the addresses as they are now; addGiven() calls made later reach it only
    // through givenToOther, which is set with a sheet alone.
    for (auto given = m_givenAddresses.cbegin(); given != m_givenAddresses.cend(); ++given)
        options.given.push_back(toOctets(given.key()));
    if (m_sheet) {
        options.sheetFile = m_sheet->fileName;
        // Asked anew for each answer, so moving the cursor in onDeviceConfigured() is enough to
        // give the next device the next row.
        options.nextRow = [this] {
            return nextRow();
        };
        options.givenToOther = [this](const WorkSheetRow& row) {
            return otherHolder(row);
        };
    }
    m_run = new ProvisioningRun(settings, options, this);
    connect(m_run, &ProvisioningRun::deviceConfigured, this,
            &ProvisioningSession::onDeviceConfigured);
    connect(m_run, &ProvisioningRun::nextAddressChanged, this,
            &ProvisioningSession::nextAddressChanged);
    connect(m_run, &ProvisioningRun::finished, this, &ProvisioningSession::onRunFinished);
    connect(m_run, &ProvisioningRun::failed, this, &ProvisioningSession::onRunFailed);
    connect(m_run, &ProvisioningRun::addressRefused, this, &ProvisioningSession::onAddressRefused);
    connect(m_run, &ProvisioningRun::noAnnouncement, this, [this] {
        updateWaiting();
        emit noAnnouncement();
    });
    connect(m_run, &ProvisioningRun::confirmingHardware, this, [this](const QHostAddress& device) {
        updateWaiting();
        emit confirmingHardware(device);
    });
    connect(m_run, &ProvisioningRun::thisPcChanged, this, [this] {
        m_status.thisPc = m_run->thisPc();
        m_status.firewallCommands = m_run->firewallCommands();
        updateWaiting();
    });
    // Set before the run starts, because endRun() and updateWaiting() do nothing while it is false
    // and a signal from the run may need them.
    m_running = true;
    // A refusal of the first address is queued, so onAddressRefused() runs after the status below
    // is set up, and its reason and phase are not overwritten.
    m_run->start();

    // What the last run left (its devices, why it ended) is not this run's.
    m_status = WaitStatus();
    // The reset cleared the sheet's fields as well, so they are filled in again. The port falls
    // back to the requested one because localPort() is 0 when the run is not waiting.
    updateSheetStatus();
    m_status.port = m_run->isWaiting() ? m_run->localPort() : m_options.port;
    m_status.thisPc = m_run->thisPc();
    m_status.firewallCommands = m_run->firewallCommands();
    m_waiting.start();
    m_tick.start();
    m_status.phase = WaitStatus::Phase::Waiting;
    updateWaiting();
    emit runningChanged(true);
}

void ProvisioningSession::stop()
{
    if (!m_running)
        return;
    endRun();
    setPhase(WaitStatus::Phase::Stopped);
}

// Ends the wait without sending; nothing the run does afterwards reaches the session. The run
// stays, for its counts, until the next one starts.
void ProvisioningSession::endRun()
{
    if (!m_running)
        return;
    // Cleared before anything else, so that updateWaiting() or a second endRun() called from a
    // receiver has no effect.
    m_running = false;
    m_run->stop();
    m_tick.stop();
    emit runningChanged(false);
}

// A device took its packet: the sheet's cursor moves past its row, the device is recorded, and a
// sheet with no row left ends the run.
void ProvisioningSession::onDeviceConfigured(const ConfiguredDevice& device)
{
    if (device.resent) {
        onDeviceResent(device);
        return;
    }
    // Noted before the cursor moves: after the last row nextRow() is null, and sheetChanged()
    // would be left out for it.
    const bool sheetRow = nextRow() != nullptr;
    // Comes before the cursor moves, so a later row with the same label already counts as done and
    // is passed over too.
    addGiven(device.record.addressMode == AddressMode::Static
                 ? std::optional<Ipv4Octets>(device.record.address)
                 : std::nullopt,
             device.label, device.sheet);
    if (sheetRow)
        m_sheet->next = rowToSendFrom(m_sheet->next + 1);
    m_lastAddress = device.record.address;
    m_lastPrefix = device.record.prefixLength;
    m_status.configured = m_run->configured();
    m_status.device = device.device;
    m_status.answeredAt = device.at.time();
    m_status.via = device.via;
    updateSheetStatus();
    if (m_severalDevices)
        updateWaiting();
    else
        setPhase(WaitStatus::Phase::Configured);
    if (sheetRow)
        emit sheetChanged();
    addRecord(device);
    // Receivers of the signals above may have stopped the run, hence the check that it still
    // waits. finish() leads straight into onRunFinished().
    if (m_sheet && !nextRow() && m_running && m_run->isWaiting())
        m_run->finish();
}

// The device configured last got its packet again (it had missed it): the same row and address,
// so the cursor stays and its record is updated in place.
void ProvisioningSession::onDeviceResent(const ConfiguredDevice& configured)
{
    // With no record there is nothing to update, so the device is added like a new one.
    if (m_records.isEmpty()) {
        addRecord(configured);
        return;
    }
    ConfiguredDevice device = configured;
    device.hardwareAddress = hardwareAddressOf(device);
    m_records.resend(device);
    m_status.device = device.device;
    m_status.answeredAt = device.at.time();
    m_status.via = device.via;
    if (m_severalDevices)
        updateWaiting();
    else
        setPhase(WaitStatus::Phase::Configured);
    // Only the device configured last can get its packet again, so the record concerned is the
    // last one: index 2 of 3.
    emit deviceUpdated(static_cast<int>(m_records.rows().size()) - 1);
}

int ProvisioningSession::addRecord(const ConfiguredDevice& configured)
{
    ConfiguredDevice device = configured;
    device.hardwareAddress = hardwareAddressOf(device);
    m_records.append(device);
    // Records are known by their position in the list; m_awaited and the signals hold these
    // numbers, so rows must not be removed or reordered.
    const int record = static_cast<int>(m_records.rows().size()) - 1;
    // Each awaited device has its own clock for giving up, while one timer polls for all of them.
    // The entry is added before the signal, so a receiver asking awaitsHardwareAddress() gets the
    // right answer.
    if (device.hardwareAddress.isEmpty() && hardwareAddressMayCome(device)) {
        AwaitedAddress awaited{record, {}};
        awaited.since.start();
        m_awaited.append(awaited);
        m_hardwareTimer.start();
    }
    emit deviceConfigured(record);
    return record;
}

void ProvisioningSession::onRunFinished(RunEnd why, const QString& message)
{
    endRun();
    // A run for one device ends as Configured. For several, a sheet that is through or a count
    // reached with a sheet open ends as Stopped; otherwise the phase is Ended, with a reason only
    // when the subnet ran out.
    if (!m_severalDevices) {
        setPhase(WaitStatus::Phase::Configured);
    } else if (why == RunEnd::CountReached && m_sheet) {
        setPhase(WaitStatus::Phase::Stopped);
    } else {
        m_status.reason = why == RunEnd::SubnetUsedUp ? subnetUsedUpText() : QString();
        setPhase(WaitStatus::Phase::Ended);
    }
    if (why == RunEnd::SubnetUsedUp)
        emit addressesUsedUp();
    emit finished(why, message);
}

QString ProvisioningSession::subnetUsedUpText() const
{
    return tr("The subnet has no address left after %1/%2: every further device would get an "
              "address that is taken or not in the subnet. Choose another address to go on.")
        .arg(dottedQuadText(m_lastAddress), QString::number(m_lastPrefix));
}

void ProvisioningSession::onRunFailed(const QString& reason)
{
    endRun();
    m_status.reason = reason;
    setPhase(WaitStatus::Phase::PortError);
    emit failed(reason);
}

// The address to give is this PC's own or the one fresh devices announce from: nothing was sent.
void ProvisioningSession::onAddressRefused(const RefusedAddress& refused)
{
    // The cursor stays where it is, so nextRow() below is still the refused row, and the next
    // start() tries it again unless the user moves on.
    endRun();
    const QString address = dottedQuadText(refused.address);
    // A sheet's row: refused for that row only, which the user skips or gives another address.
    const std::vector<WorkSheetError> rowErrors =
        nextRow() && refused.problem == AddressToGiveProblem::ThisPc
            ? thisPcErrors({*nextRow()}, {refused.address})
            : std::vector<WorkSheetError>();
    // rowErrors is filled only for a sheet's row with this PC's address. The factory address
    // therefore gets the general text even on a sheet, and the last text is left for this PC's
    // address without a row.
    m_status.reason =
        refused.problem == AddressToGiveProblem::GivenBefore ? givenBeforeText(refused)
        : !rowErrors.empty()                                 ? workSheetErrorText(rowErrors.front())
        : refused.problem == AddressToGiveProblem::FactoryAddress
            ? tr("%1 is the address factory-fresh devices announce from: a device given it would "
                 "be taken for the next fresh one. Choose another address.")
                  .arg(address)
            : tr("%1 is this PC's own address (%2): a device given it would clash with this PC. "
                 "Choose another address.")
                  .arg(address, refused.interfaceName);
    setPhase(WaitStatus::Phase::Ended);
    emit addressRefused(refused);
}

// The row whose address the job gave another device: named, with the device that has it.
QString ProvisioningSession::givenBeforeText(const RefusedAddress& refused) const
{
    const WorkSheetRow* row = nextRow();
    const QString address = dottedQuadText(refused.address);
    const GivenDevice& to = refused.givenTo;
    if (!row)
        return refusedAddressText(refused);
    const QString number = QString::number(row->row);
    const QString label = QString::fromStdString(row->label);
    if (to.label.isEmpty())
        return tr("Row %1 (%2): the session log shows %3 given already to a device without a "
                  "label. One address cannot go to two devices: skip row %1, or give it another "
                  "address in the sheet.")
            .arg(number, label, address);
    if (to.sheet.isEmpty())
        return tr("Row %1 (%2): the session log shows %3 given already to the device labelled "
                  "\"%4\". One address cannot go to two devices: skip row %1, or give it another "
                  "address in the sheet.")
            .arg(number, label, address, to.label);
    // The values go in through a single arg() call, so a label or file name that itself contains
    // "%1" is not filled in a second time.
    return tr("Row %1 (%2): the session log shows %3 given already to the device labelled \"%4\" "
              "on the work sheet %5. One address cannot go to two devices: skip row %1, or give it "
              "another address in the sheet.")
        .arg(number, label, address, to.label, to.sheet);
}

// Leaving Waiting stops the tick, so the elapsed time shown stays at its last value.
void ProvisioningSession::setPhase(WaitStatus::Phase phase)
{
    m_status.phase = phase;
    if (phase != WaitStatus::Phase::Waiting)
        m_tick.stop();
    publish();
}

// Once a tick while waiting: the running time, what arrived, and the hint when nothing did.
void ProvisioningSession::updateWaiting()
{
    if (!m_running)
        return;
    // At least 1, so that a second of zero length does not divide by zero. With a second of 50 ms,
    // 1234 ms of waiting show as 24.
    const auto second = std::max<qint64>(1, m_second.count());
    m_status.elapsedSeconds = static_cast<int>(m_waiting.elapsed() / second);
    m_status.ignored = m_run->ignoredCount();
    m_status.tooClose = m_run->tooCloseCount();
    m_status.confirming = m_run->confirming();
    m_status.noAnnouncementHint = m_run->noAnnouncementYet();
    const std::optional<HeldOffDevice> held = m_run->heldOffDevice();
    m_status.heldOff = held ? held->device : QHostAddress();
    m_status.heldOffSecondsAgo = held ? static_cast<int>(held->answeredAgo.count() / second) : 0;
    publish();
}

// The sheet's next row, as the status names it.
void ProvisioningSession::updateSheetStatus()
{
    m_status.sheetFile = sheetFile();
    m_status.sheetRows = sheetRowCount();
    // Position counted from 1, so index 2 shows as 3. It differs from sheetNextRow, which is the
    // number the row itself carries and is 0 when no row is left.
    m_status.sheetNext = nextSheetRow() + 1;
    const WorkSheetRow* row = nextRow();
    m_status.sheetNextRow = row ? row->row : 0;
    m_status.sheetLabel = row ? QString::fromStdString(row->label) : QString();
}

void ProvisioningSession::publish()
{
    emit statusChanged(m_status);
}

QList<ConfiguredDevice> ProvisioningSession::jobDevices() const
{
    QList<ConfiguredDevice> devices;
    const QList<ConfiguredDevice>& rows = m_records.rows();
    // Without a sheet, devices already reported are left out; with one, the report covers the job
    // from its start. With the job starting at record 3, 7 reported and 10 in all, that means
    // records 7 to 9, or those of the sheet among 3 to 9.
    const int first = m_jobSheetFile.isEmpty() ? std::max(m_jobStart, m_reportedUpTo) : m_jobStart;
    for (int record = first; record < rows.size(); ++record) {
        if (rows[record].sheet == m_jobSheetFile)
            devices.append(rows[record]);
    }
    return devices;
}

void ProvisioningSession::reportSaved()
{
    m_reportedUpTo = static_cast<int>(m_records.rows().size());
}

// The records stay in the list and only the start mark moves behind them. Given addresses and
// labels stay too, so the new job still passes over or refuses them.
void ProvisioningSession::startNewJob()
{
    if (m_running)
        return;
    closeSheet();
    // closeSheet() keeps this name, so it has to be cleared here, or jobDevices() would go on
    // looking for the old sheet's rows.
    m_jobSheetFile.clear();
    m_jobStart = static_cast<int>(m_records.rows().size());
    m_reportedUpTo = m_jobStart;
}

bool ProvisioningSession::awaitsHardwareAddress(int record) const
{
    for (const AwaitedAddress& awaited : m_awaited) {
        if (awaited.record == record)
            return true;
    }
    return false;
}

// Fills in the hardware addresses this PC has learnt since; after kHardwareAddressWait a device's
// stays unknown.
void ProvisioningSession::readHardwareAddresses()
{
    // Signals are held back until the loop is over: a receiver could change m_awaited and make the
    // iterator invalid.
    QList<int> settled;
    for (auto it = m_awaited.begin(); it != m_awaited.end();) {
        const QString hardware = hardwareAddressOf(m_records.rows().value(it->record));
        if (!hardware.isEmpty())
            m_records.setHardwareAddress(it->record, hardware);
        // A device given up on is reported as well, so that whoever waits for its address learns
        // that the wait is over.
        if (!hardware.isEmpty() || it->since.elapsed() >= kHardwareAddressWait.count()) {
            settled.append(it->record);
            it = m_awaited.erase(it);
        } else {
            ++it;
        }
    }
    // Stopped before the signals go out, so a device added by a receiver can start the timer again
    // through addRecord().
    if (m_awaited.isEmpty())
        m_hardwareTimer.stop();
    for (const int record : settled)
        emit deviceUpdated(record);
}

} // namespace quorvane
