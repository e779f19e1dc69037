/*
 * Runs a callable and logs an exception that escapes it, which would otherwise end the program at
 * the noexcept boundary.
 */
#include "Guard.h"

#include <exception>

Q_LOGGING_CATEGORY(lcQuimbel, "quimbel")

void guard(const std::function<void()>& entryPoint) noexcept
{
    try {
        entryPoint();
    } catch (const std::exception& error) {
        qCCritical(lcQuimbel).noquote() << "Uncaught error:" << QString::fromUtf8(error.what());
    } catch (...) {
        qCCritical(lcQuimbel) << "Uncaught error of unknown type";
    }
}
