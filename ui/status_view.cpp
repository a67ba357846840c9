#include "ui/status_view.h"

#include "provisioning/provisioning_session.h"
#include "ui/object_names.h"
#include "ui/status_line.h"

namespace quorvane {

namespace {
// Room for a status while waiting (the headline, the PC's addresses, the last device and the hint
// over two lines); a longer one scrolls. The window keeps its height while waiting, and fits a
// laptop screen at 150 %.
constexpr int kLines = 5;
} // namespace

StatusView::StatusView(const ProvisioningSession* session, QWidget* parent)
    : QScrollArea(parent), m_line(new StatusLine(this))
{
    setObjectName(QLatin1String(ObjectNames::kStatusArea));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);    // the line wraps at the area's width
    setFocusPolicy(Qt::NoFocus); // the line itself takes the focus for selecting
    setWidget(m_line);
    setFixedHeight(kLines * m_line->fontMetrics().lineSpacing() + 2 * frameWidth() + 4);

    // A run starts afresh: what the window opened or saved before it is not named below it. A
    // work sheet opened takes the place of the settings file.
    connect(session, &ProvisioningSession::runningChanged, this, [this](bool running) {
        if (!running)
            return;
        m_settingsFile.clear();
        m_logSavedTo.clear();
        m_reportSavedTo.clear();
        show(m_shown);
    });
    connect(session, &ProvisioningSession::sheetChanged, this, [this, session] {
        if (session->hasSheet())
            m_settingsFile.clear();
        show(m_shown);
    });
    connect(session, &ProvisioningSession::deviceConfigured, this, [this] {
        m_logSavedTo.clear();
        m_reportSavedTo.clear();
        show(m_shown);
    });
    connect(session, &ProvisioningSession::statusChanged, this, &StatusView::show);
    show(session->status());
}

void StatusView::show(const WaitStatus& session)
{
    m_shown = session;
    m_shown.settingsFile = m_settingsFile;
    m_shown.settingsSaved = m_settingsSaved;
    m_shown.logSavedTo = m_logSavedTo;
    m_shown.reportSavedTo = m_reportSavedTo;
    m_line->setStatus(m_shown);
}

void StatusView::showSettingsFile(const QString& name, bool saved)
{
    m_settingsFile = name;
    m_settingsSaved = saved;
    show(m_shown);
}

void StatusView::showLogSaved(const QString& name)
{
    m_logSavedTo = name;
    show(m_shown);
}

void StatusView::showReportSaved(const QString& name)
{
    m_reportSavedTo = name;
    show(m_shown);
}

void StatusView::retranslate()
{
    show(m_shown);
}

} // namespace quorvane
