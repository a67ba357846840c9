#pragma once

#include <QApplication>

namespace quorvane {

// The application object. Qt's own command-line options are taken by QApplication; the program
// has none of its own.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    // The platform's interface font, with a Traditional Chinese font first for Han text (else
    // ，。： may come from a Simplified font, set the mainland way).
    static void setInterfaceFont();
    // `font` with the Traditional Chinese fonts after its own family, for Han text.
    static QFont withTraditionalChinese(const QFont& font);
};

} // namespace quorvane
