#pragma once

#include <QString>

struct FileContent;

// What a file of the editor holds, in a few words for its tool tip and for screen readers:
// « Copie de Lettre de mission.docx, 48 Ko », « Texte, 3 lignes, rempli ».
namespace ContentSummary
{
QString of(const FileContent& content);
// « 512 octets », « 48 Ko », « 2,5 Mo »: units of 1,024, as Windows shows sizes.
QString size(qint64 bytes);
} // namespace ContentSummary
