#pragma once

#include "config/form_conversion.h"
#include "ui/dialog_template.h"
#include "ui/language.h"

#include <QDialog>
#include <QHostAddress>

#include <vector>

class DeliveryWorker;
class Ipv4Field;
class QComboBox;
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
    // devicePort is where the device's announcement is awaited; tests pass a free port.
    explicit CQuorvaneDlg(quint16 devicePort = quorvane::kDevicePort, QWidget* parent = nullptr);

    // Enter and Esc would end a dialog through these.
    void accept() override {}
    void reject() override {}

protected:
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
    void OnConfigDone(const QHostAddress& device);
    void OnSendFailed(const QString& reason);
    void OnClose();
    void OnPhoneCountChanged();
    void OnListItemChanged(int item);
    void OnSetPhone();
    void OnLoadMultiple();
    void OnConfigModeHelp();
    void OnCidrHelp();

    void UpdateControls();
    void EndSend();
    void NotifyListRows(const QItemSelection& rows);
    void SelectTargetRow();
    QLabel* LabelWithText(const QString& text) const;
    quorvane::FormValues ReadForm() const;

    quint16 m_devicePort;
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

    bool m_initialised = false;
    DeliveryWorker* m_worker = nullptr; // set exactly while sending
    bool m_succeeded = false;
    QHostAddress m_deviceAddress;
    Language m_language = Language::English;
};
