#include "ui/about_dlg.h"

#include "ui/app_icon.h"
#include "ui/dialog_template.h"

#include "quorvane_version.h"

#include <QLabel>
#include <QPushButton>

#include <iterator>

namespace {

enum ControlId { IDOK = 1, IDR_MAINFRAME = 128 };

// Template 100. The icon control has no id of its own; it is found by its icon's.
const ControlTemplate kControls[] = {
    {CONTROL_ID(IDR_MAINFRAME), ControlKind::Icon, nullptr, 14, 14, 21, 20},
    // The original's text, which gives the major and minor version only ("Version 1.0").
    {-1, nullptr, ControlKind::Label, "Quorvane, Version " QUORVANE_VERSION_MAJOR_MINOR, 42, 14,
     114, 8},
    {-1, nullptr, ControlKind::Label, "Sets up 4G LTE SMS alarms.", 42, 26, 114, 8},
    {CONTROL_ID(IDOK), ControlKind::DefaultButton, "OK", 113, 41, 50, 14},
};

const DialogTemplate kTemplate = {"About Quorvane",    170, 62, false, kControls,
                                  std::size(kControls)};

constexpr int kIconSize = 32;

} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    const DialogControls controls = BuildDialog(this, kTemplate);
    auto* icon = controls.get<QLabel>(IDR_MAINFRAME);
    // Like an icon control, it takes the icon's size.
    icon->setPixmap(AppIcon().pixmap(kIconSize));
    icon->resize(icon->sizeHint());
    connect(controls.get<QPushButton>(IDOK), &QPushButton::clicked, this, &QDialog::accept);
}
