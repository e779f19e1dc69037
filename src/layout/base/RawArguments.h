#pragma once

#include <QByteArrayList>
#include <QString>
#include <optional>

// The arguments a program was started with, as the bytes the system gave (POSIX). A name that is
// not UTF-8 would reach Quimbel changed, each bad byte turned into U+FFFD, and name another
// file or folder than the one meant (« dest\xFF » would find « dest\uFFFD »): the console and the
// window both refuse it. On Windows the arguments come as UTF-16 and the list is empty.
namespace RawArguments
{
// « Argument refusé : « dest\xFF » n'est pas du texte UTF-8 valide, et Quimbel ne change aucun
// nom » for the first argument after the program's name that is not UTF-8; nothing otherwise.
std::optional<QString> refusal(const QByteArrayList& rawArguments);
} // namespace RawArguments
