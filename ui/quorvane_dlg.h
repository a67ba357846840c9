#pragma once

#include "config/form_conversion.h"
#include "delivery/delivery_loader.h"

#include <QDialog>

#include <vector>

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
    // devicePort is where the device's announcement is awaited and deliveryModule the module that
    // waits for it; tests pass a free port.
    explicit CQuorvaneDlg(quint16 devicePort = kDevicePort,
                          QString deliveryModule = DeliveryModulePath(), QWidget* parent = nullptr);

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
    void OnConfigDone(quint32 device);
    void OnSendFailed(const QString& reason);
    void OnClose();
    void OnPhoneCountChanged();
    void OnListItemChanged(int item);
    void OnListClick();
    void OnSetPhone();
    void OnLoadMultiple();
    void OnConfigModeHelp();
    void OnCidrHelp();

    void UpdateControls();
    void EndSend();
    void NotifyListRows(const QItemSelection& rows);
    quorvane::FormValues ReadForm() const;
    QWidget* Control(int id) const;
    template <typename T> T* Find(int id) const { return qobject_cast<T*>(Control(id)); }

    quint16 m_devicePort;
    QString m_deliveryModule;
    std::vector<QWidget*> m_controls; // in template order
    QComboBox* m_timeZone;
    QTableWidget* m_phoneList;
    QComboBox* m_phoneCount;
    QLineEdit* m_rowNo;
    QLineEdit* m_phone;
    QPushButton* m_setConfig;
    QPushButton* m_stop;
    QLabel* m_logo;
    QComboBox* m_addressMode;
    Ipv4Field* m_ip;
    QComboBox* m_prefix;
    Ipv4Field* m_gateway;
    QLineEdit* m_screenOff;
    std::vector<QWidget*> m_inputs;

    bool m_initialised = false;
    DeliveryRun* m_run = nullptr; // set exactly while sending
    bool m_succeeded = false;
    quint32 m_deviceAddress = 0;
    int m_language = 0; // 0 English, 1 Chinese
};
