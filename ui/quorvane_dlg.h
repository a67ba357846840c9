#pragma once

#include "config/profile.h"
#include "provisioning/provisioning_run.h"
#include "provisioning/session_log.h"
#include "ui/dialog_template.h"
#include "ui/wait_status.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHostAddress>

#include <chrono>
#include <optional>
#include <utility>
#include <vector>

class Ipv4Field;
class SessionLogDlg;
class StatusLine;
class QAction;
class QCheckBox;
class QComboBox;
class QMenuBar;
class QTimer;
class QItemSelection;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The main window: the device's settings, Set Config and Stop, and the phone-number list.
// It fills its controls when first shown; Enter and Esc do nothing, only a close request ends it.
class CQuorvaneDlg : public QDialog {
    Q_OBJECT
public:
    // devicePort is where the device's announcement is awaited. timeUnit is how long one of the
    // window's seconds lasts (the running time, the hint after 15 s, the hold-off between
    // devices). Tests pass a free port and a short second.
    explicit CQuorvaneDlg(quint16 devicePort = quorvane::kDevicePort,
                          std::chrono::milliseconds timeUnit = std::chrono::seconds(1),
                          QWidget* parent = nullptr);

    // Enter and Esc would end a dialog through these.
    void accept() override {}
    void reject() override {}

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnInitDialog();
    void ApplyLanguage();
    void OnEnglish();
    void OnChinese();
    void OnAddressModeChanged();
    void OnSetConfig();
    void OnStop();
    void OnConfigDone(const quorvane::ConfiguredDevice& device);
    void OnRunEnded(quorvane::RunEnd why, const QString& message);
    void OnSendFailed(const QString& reason);
    void OnClose();
    void OnPhoneCountChanged();
    void OnListItemChanged(int item);
    void OnSetPhone();
    void OnLoadMultiple();
    void OnAbout();
    void OnConfigModeHelp();
    void OnCidrHelp();
    void OnOpenSettings();
    void OnSaveSettings();
    void OnShowSessionLog();
    bool OnSaveSessionLog();

    QMenuBar* CreateMenuBar();
    void UpdateControls();
    void UpdateStatus();
    void ShowStatus(WaitStatus::Phase phase);
    void EndSend();
    void NotifyListRows(const QItemSelection& rows);
    void SelectTargetRow();
    void LabelInputs();
    void ShowSettingsFile(const QString& name, bool saved);
    quorvane::AddressMode AddressModeShown() const;
    void ShowAddressMode(quorvane::AddressMode mode);
    std::optional<quorvane::Profile> TakeSettings();
    void ShowSettings(const quorvane::Profile& profile);

    quint16 m_devicePort;
    std::chrono::milliseconds m_timeUnit;
    QWidget* m_page = nullptr; // holds the template's controls
    DialogControls m_controls;
    QComboBox* m_timeZone = nullptr;
    QTableWidget* m_phoneList = nullptr;
    QComboBox* m_phoneCount = nullptr;
    QLineEdit* m_rowNo = nullptr;
    QLineEdit* m_phone = nullptr;
    QPushButton* m_setConfig = nullptr;
    QPushButton* m_stop = nullptr;
    QLabel* m_logo = nullptr;
    QComboBox* m_addressMode = nullptr;
    Ipv4Field* m_ip = nullptr;
    QComboBox* m_prefix = nullptr;
    Ipv4Field* m_gateway = nullptr;
    QLineEdit* m_screenOff = nullptr;
    std::vector<QWidget*> m_inputs; // locked while sending, in locking order
    std::vector<std::pair<QWidget*, QWidget*>> m_inputLabels; // input, the label naming it
    QCheckBox* m_several = nullptr;
    StatusLine* m_status = nullptr;
    QAction* m_openSettings = nullptr;
    QAction* m_saveSettings = nullptr;
    std::vector<std::pair<QAction*, const char*>> m_menuTexts; // entry, its source text
    QAction* m_aboutEntry = nullptr; // the context menu's, where there is no system menu
    QTimer* m_tick = nullptr;        // refreshes the status line while waiting
    QElapsedTimer m_waiting;
    quorvane::SessionLog m_log; // every device configured since the program started
    qsizetype m_savedRows = 0;  // of m_log, in the file last saved
    quorvane::AnsweredDevices m_answered; // held off across sends: a device restarts for seconds
    SessionLogDlg* m_logWindow = nullptr;
    WaitStatus m_waitStatus;

    bool m_initialised = false;
    quorvane::ProvisioningRun* m_run = nullptr; // set exactly while sending
    bool m_succeeded = false;
    QHostAddress m_deviceAddress;
};
