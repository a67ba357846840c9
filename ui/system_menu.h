#pragma once

#include <QtGlobal>

#include <functional>

class QAction;
class QWidget;

namespace quorvane {

// The About entry of the main window.
inline constexpr unsigned kAboutCommand = 0x0010;
// The system menu shows it as it is; the context menu in the interface language.
inline constexpr const char* kAboutText = QT_TRANSLATE_NOOP("SystemMenu", "&About Quorvane...");

// Appends a separator and the About entry to the window's system menu (Windows), or, where the
// platform gives no access to that menu, makes the entry the window's context menu. onAbout runs
// when the user chooses it. Returns the context menu's entry, whose text the window keeps in its
// language (RetranslateAboutEntry), or nullptr for the system menu's.
QAction* AddAboutEntry(QWidget* window, std::function<void()> onAbout);

// Sets the context menu's About entry to the interface language.
void RetranslateAboutEntry(QAction* entry);

} // namespace quorvane
