#pragma once

#include <functional>

class QWidget;

// The About entry of the main window.
inline constexpr unsigned kAboutCommand = 0x0010;
inline constexpr char kAboutText[] = "&About Quorvane...";

// Appends a separator and the About entry to the window's system menu (Windows), or, where the
// platform gives no access to that menu, makes the entry the window's context menu. onAbout runs
// when the user chooses it.
void AddAboutEntry(QWidget* window, std::function<void()> onAbout);
