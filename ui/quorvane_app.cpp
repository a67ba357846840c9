#include "ui/quorvane_app.h"

#include "ui/quorvane_dlg.h"

CQuorvaneApp::CQuorvaneApp(int& argc, char** argv) : m_app(argc, argv)
{
    // Lets Linux desktops match the window to quorvane.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
}

bool CQuorvaneApp::InitInstance()
{
    CQuorvaneDlg dialog;
    dialog.exec();
    return false;
}
