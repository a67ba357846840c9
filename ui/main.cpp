#include "ui/quorvane_app.h"
#include "ui/quorvane_dlg.h"

int main(int argc, char** argv)
{
    CQuorvaneApp app(argc, argv);
    CQuorvaneDlg window;
    window.show();
    return app.exec();
}
