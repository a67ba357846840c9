#pragma once

#include "ui/report_job.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace quorvane {

class ProvisioningSession;

// Saves the session's records for the window: the session log (CSV) and the report (PDF), each to
// a file the user names, and asks before quitting with devices the saved log does not hold.
// Messages go to the window it was made for.
class RecordsSaver : public QObject {
    Q_OBJECT
public:
    RecordsSaver(ProvisioningSession* session, QWidget* window);

    // True once every byte is on disk.
    bool saveLog();
    bool saveReport();
    // False: the user keeps the window open.
    bool mayQuit();
    // Ends the job once the log's devices are saved or the user lets them go; false: the job goes
    // on.
    bool startNewJob();
    // The report's job as it is now: named after the job's work sheet, or the day.
    ReportJob reportJob() const;

signals:
    void logSaved(const QString& fileName);
    void reportSaved(const QString& fileName);

private:
    QString save(const QString& title, const QString& namePattern, const QString& filter,
                 bool ownerOnly, const std::function<QByteArray()>& bytes);
    bool mayLeave(bool quitting);

    ProvisioningSession* m_session;
    QWidget* m_window;
    qsizetype m_savedRows = 0; // of the records, in the log file last saved
};

} // namespace quorvane
