#include "ui/records_saver.h"

#include "provisioning/provisioning_run.h"
#include "provisioning/provisioning_session.h"
#include "provisioning/save_file.h"
#include "ui/file_dialogs.h"
#include "ui/file_error_text.h"
#include "ui/messages.h"
#include "ui/report_document.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHostInfo>
#include <QWidget>

namespace quorvane {

RecordsSaver::RecordsSaver(ProvisioningSession* session, QWidget* window)
    : QObject(window), m_session(session), m_window(window)
{}

// Asks for a file (a dated name suggested) and writes bytes() there, made once the name is chosen;
// returns the file's name once every byte is on disk, else an empty name after saying why.
QString RecordsSaver::save(const QString& title, const QString& namePattern, const QString& filter,
                           bool ownerOnly, const std::function<QByteArray()>& bytes)
{
    if (m_session->records().isEmpty()) {
        Messages::show(m_window,
                       tr("No device has been configured yet: the session log is empty."));
        return QString();
    }
    const QString suggested =
        namePattern.arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    const QString path = FileDialogs::saveFile(m_window, title, suggested, filter);
    if (path.isEmpty())
        return QString();
    const QString name = QFileInfo(path).fileName();
    SaveFile file(path);
    if (!file.replace(bytes(), ownerOnly)) {
        Messages::show(m_window, tr("Cannot save %1:\n%2").arg(name, fileErrorText(file.error())));
        return QString();
    }
    return name;
}

bool RecordsSaver::saveLog()
{
    const SessionLog& log = m_session->records();
    const QString name =
        save(tr("Save Session Log"), QStringLiteral("quorvane-session-%1.csv"),
             tr("CSV files (*.csv);;All files (*)"), false, [&log] { return log.toCsvFile(); });
    if (name.isEmpty())
        return false;
    m_savedRows = log.rows().size();
    emit logSaved(name);
    return true;
}

ReportJob RecordsSaver::reportJob() const
{
    ReportJob job;
    job.created = QDateTime::currentDateTime();
    job.sheetFile = m_session->jobSheetFile();
    job.name = job.sheetFile.isEmpty()
                   ? tr("Job of %1").arg(job.created.toString(QStringLiteral("yyyy-MM-dd")))
                   : QFileInfo(job.sheetFile).completeBaseName();
    job.computerName = QHostInfo::localHostName();
    job.addresses = thisPcAddressTexts();
    return job;
}

// The report holds the job's devices only (see ProvisioningSession::jobDevices()).
bool RecordsSaver::saveReport()
{
    if (!m_session->records().isEmpty() && m_session->jobDevices().isEmpty()) {
        Messages::show(m_window, tr("No device has been configured in this job since the last "
                                    "report: the report would be empty."));
        return false;
    }
    // The report names the customer's phone numbers: readable by its owner only.
    const QString name =
        save(tr("Save Report"), QStringLiteral("quorvane-report-%1.pdf"),
             tr("PDF files (*.pdf);;All files (*)"), true,
             [this] { return ReportDocument(reportJob(), m_session->jobDevices()).toPdf(); });
    if (name.isEmpty())
        return false;
    m_session->reportSaved();
    emit reportSaved(name);
    return true;
}

// Quitting with devices the saved log does not hold asks first, as an editor does; again if a
// device was configured while the question or the file dialog was open.
bool RecordsSaver::mayQuit()
{
    return mayLeave(true);
}

bool RecordsSaver::startNewJob()
{
    if (m_session->isRunning() || !mayLeave(false))
        return false;
    m_session->startNewJob();
    return true;
}

bool RecordsSaver::mayLeave(bool quitting)
{
    bool discard = false;
    while (!discard && m_session->records().rows().size() > m_savedRows) {
        const auto unsaved = static_cast<int>(m_session->records().rows().size() - m_savedRows);
        const Messages::Answer answer = Messages::askToSave(
            m_window,
            quitting ? tr("The session log holds %n device(s) configured since it was last saved. "
                          "Save the session log before quitting?",
                          nullptr, unsaved)
                     : tr("The session log holds %n device(s) configured since it was last saved. "
                          "Save the session log before starting a new job?",
                          nullptr, unsaved));
        if (answer == Messages::Answer::Cancel || (answer == Messages::Answer::Save && !saveLog()))
            return false;
        discard = answer == Messages::Answer::Discard;
    }
    return true;
}

} // namespace quorvane
