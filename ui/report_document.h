#pragma once

#include "provisioning/configured_device.h"
#include "ui/report_job.h"
#include "ui/report_row.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>

namespace quorvane {

// The record an installer hands the customer: the job, when and from which PC it was made, and
// what each of the job's devices was given (its sheet row, label, addresses and phone numbers).
// Made in the interface language as an A4 PDF whose text copies and searches as it reads. The
// report lists the devices it is given and no others: which ones belong to the job is the
// caller's to say.
class ReportDocument {
    Q_DECLARE_TR_FUNCTIONS(quorvane::ReportDocument)
public:
    ReportDocument(const ReportJob& job, const QList<ReportRow>& rows);
    ReportDocument(const ReportJob& job, const QList<ConfiguredDevice>& devices);

    // The pages: a device's row is never split across two; each page names the job and says
    // "Page N of M".
    QByteArray toPdf() const;

private:
    ReportJob m_job;
    QList<ReportRow> m_rows;
};

} // namespace quorvane
