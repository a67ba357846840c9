#include "ui/quorvane_app.h"

int main(int argc, char** argv)
{
    CQuorvaneApp app(argc, argv);
    app.InitInstance();
    return 0;
}
