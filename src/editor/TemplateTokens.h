#pragma once

#include "widgets/ShownName.h"

#include <QString>

// How the editor shows a name with variables: each token set apart, a repeated name's count
// beside it (« ×12 »), and what it becomes today for its tool tip and description. Nothing for
// a plain name, which is told apart without being read. `boundAbove`: what the repeats of the
// folders above bind for it (NamePreview).
NameTokens templateTokens(const QString& name, const QStringList& boundAbove);
