#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quorvane {

// What a report says of the job it records, apart from its devices. The one who asks for the
// report fills it in; the report decides nothing of it.
struct ReportJob {
    QString name;          // the job's name, on every page
    QString sheetFile;     // the work sheet's file name; empty for a job without one
    QDateTime created;     // when the report is made, in local time
    QString computerName;  // this PC's name
    QStringList addresses; // this PC's addresses as shown elsewhere, "192.168.1.5 (eth0)"
};

} // namespace quorvane
