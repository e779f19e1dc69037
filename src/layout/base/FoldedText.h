#pragma once

#include <QString>
#include <QStringView>

// Text as people mean it when they type it in a hurry: without regard to case, accents or
// the spaces around and between words, so that « Annee » finds « année » and « eleve » finds
// « Élèves ».
namespace FoldedText
{
QString fold(QStringView text);
} // namespace FoldedText
