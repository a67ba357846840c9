#pragma once

#include "config/form_conversion.h"

#include <QObject>
#include <QString>

#include <optional>

class QCheckBox;
class QWidget;

namespace quorvane {

class ProvisioningSession;
class SettingsForm;

// The window's File menu entries for a work sheet: opens one into the session (read and checked
// whole, its empty cells taking the form's values) and chooses the row the next device gets; when
// the session's sheet is closed, however that happens, it gives the form back its own values and
// the choice of several devices.
class WorkSheetOpener : public QObject {
    Q_OBJECT
public:
    WorkSheetOpener(ProvisioningSession* session, SettingsForm* form, QCheckBox* several,
                    QWidget* window);

    // The titles are those of the dialogs each opens.
    void open(const QString& title);
    // Opens the sheet at path, as open() does once its dialog has named it.
    void openFile(const QString& path);
    void startAtRow(const QString& title);

private:
    ProvisioningSession* m_session;
    SettingsForm* m_form;
    QCheckBox* m_several;
    QWidget* m_window;
    // While a sheet is open the form shows its rows: its own values come back when the sheet is
    // closed, and so does the choice of several devices, which a sheet sets.
    std::optional<FormValues> m_ownValues;
    bool m_ownSeveral = false;
};

} // namespace quorvane
