#include "ui/quorvane_app.h"

#include "ui/group_frame_style.h"
#include "ui/quorvane_dlg.h"

#include <QStyle>

CQuorvaneApp::CQuorvaneApp(int& argc, char** argv) : m_app(argc, argv)
{
    // Lets Linux desktops match the window to quorvane.desktop and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quorvane"));
    // Spares Fusion (the style on most Linux desktops) loading every image-format plugin at
    // start-up.
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
        QApplication::setStyle(new GroupFrameStyle);
}

bool CQuorvaneApp::InitInstance()
{
    CQuorvaneDlg dialog;
    dialog.exec();
    return false;
}
