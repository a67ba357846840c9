#include "ui/quorvane_app.h"

#include "ui/quorvane_dlg.h"

CQuorvaneApp::CQuorvaneApp(int& argc, char** argv) : m_app(argc, argv) {}

bool CQuorvaneApp::InitInstance()
{
    CQuorvaneDlg dialog;
    dialog.exec();
    return false;
}
