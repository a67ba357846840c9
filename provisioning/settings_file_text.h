#pragma once

#include <QString>

#include <string>

namespace quorvane {

// Why a settings file was refused (ProfileResult::error, in English as the reader writes it for
// consoles), in the interface language: the place, the key and the values as the file has them,
// the rest translated. A text of a form it does not know stays as it is.
QString settingsFileErrorText(const std::string& error);

} // namespace quorvane
