#pragma once

#include <QtGlobal>

#include <functional>

class QAction;
class QByteArray;
class QWidget;

namespace quorvane {

// The About entry of the main window.
inline constexpr unsigned kAboutCommand = 0x0010;
// Both the system menu and the context menu show it in the interface language.
inline constexpr const char* kAboutText = QT_TRANSLATE_NOOP("SystemMenu", "&About Quorvane...");

// Appends a separator and the About entry to the window's system menu, which then follows the
// interface language. False where the platform gives no access to that menu (anything but the
// windows platform plugin).
bool addAboutToSystemMenu(QWidget* window);

// Whether a native event of the window is the About command of its system menu; the window's
// nativeEvent asks. Only there are both ways a choice arrives seen: posted by the menu a click on
// the title bar opens, and handed straight to the window procedure by the menu Qt opens itself for
// Alt+Space, which application-wide native event filters never see.
bool isAboutCommand(const QByteArray& eventType, const void* message);

// Makes the About entry the window's context menu, where there is no system menu to reach; onAbout
// runs when the user chooses it. The window keeps the entry in its language
// (retranslateAboutEntry).
QAction* addAboutToContextMenu(QWidget* window, std::function<void()> onAbout);

// Sets the context menu's About entry to the interface language.
void retranslateAboutEntry(QAction* entry);

} // namespace quorvane
