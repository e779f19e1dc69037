#pragma once

#include "tree/DiskEntry.h"

#include <QString>
#include <system_error>

// Why an entry could not be made, in French, for the messages that follow the failing path:
// « accès refusé », « disque plein »... Codes without a reason of their own give their number
// (on Windows, the system's own message, which is in the system's language).
QString failureReason(const std::error_code& error);

// « nom refusé par Windows »: a name that Windows would change or refuse, wherever it is told.
QString windowsNameRefusal();

// What stands in the way of an entry, in French, as the check before a run tells it: `found`
// where the entry goes (« un tube nommé occupe cette place »), or on the way to it when
// `onThePath` (« un lien symbolique se trouve sur le chemin »). A file where a folder goes and a
// folder where a file goes name the entry they take the place of; failureReason() words the
// run's codes for them (« un fichier porte déjà ce nom »), the other obstacles alike.
QString obstacleReason(DiskEntry found, bool onThePath);

// Why reading a file or standard input failed: as failureReason(), but a folder read as a file
// is « c'est un dossier », where the run's wording would speak of a name taken.
QString readFailureReason(const std::error_code& error);

// Why the run could make nothing in the existing `folder` (a path, shown as given), as the check
// before a run tells it: « dossier en lecture seule : /srv/partage », « système de fichiers en
// lecture seule : /media/cd ».
QString writeRefusalReason(const std::error_code& error, const QString& folder);
