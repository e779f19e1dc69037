#pragma once

#include <QLoggingCategory>
#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcQuimbel)

// Runs an entry point that a click, a dialog or the platform reached. An exception that
// escapes it is written to the diagnostic log and the window carries on.
void guard(const std::function<void()>& entryPoint) noexcept;
