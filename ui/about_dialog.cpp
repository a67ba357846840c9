#include "ui/about_dialog.h"

#include "ui/app_icon.h"
#include "ui/object_names.h"

#include "quorvane_version.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvane {

namespace {
constexpr int kIconSize = 32;
} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Quorvane"));
    auto* icon = new QLabel(this);
    icon->setObjectName(QLatin1String(ObjectNames::kAboutIconLabel));
    icon->setPixmap(appIcon().pixmap(kIconSize));
    icon->setFixedSize(kIconSize, kIconSize);
    // The release version, the one Add/Remove Programs and quorvane-cli --version show.
    auto* name = new QLabel(QStringLiteral("Quorvane, Version " QUORVANE_VERSION), this);
    auto* purpose = new QLabel(QStringLiteral("Sets up 4G LTE SMS alarms."), this);
    //: The About box's button, as message boxes name theirs.
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QLatin1String(ObjectNames::kOkButton));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(12);
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(name, 0, 1);
    grid->addWidget(purpose, 1, 1);
    grid->addWidget(ok, 2, 1, Qt::AlignRight);
    grid->setSizeConstraint(
        QLayout::SetFixedSize); // a message box: its contents' size, not resizable
}

} // namespace quorvane
