#pragma once

#include <QString>
#include <system_error>

// Why an entry could not be made, in French, for the messages that follow the failing path:
// « accès refusé », « disque plein »... Codes without a reason of their own give the
// system's message.
QString failureReason(const std::error_code& error);
