#pragma once

#include <QString>
#include <system_error>

// Why an entry could not be made, in French, for the messages that follow the failing path:
// « accès refusé », « disque plein »... Codes without a reason of their own give their number
// (on Windows, the system's own message, which is in the system's language).
QString failureReason(const std::error_code& error);
