/*
 * Finds the first program argument whose bytes are not UTF-8 and words its refusal.
 */
#include "RawArguments.h"

#include "EscapedText.h"

#include <QStringDecoder>

namespace
{

bool isUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Building the QString runs the decoding; hasError() means nothing before it.
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

namespace RawArguments
{

std::optional<QString> refusal(const QByteArrayList& rawArguments)
{
    for (qsizetype i = 1; i < rawArguments.size(); ++i)
        if (!isUtf8(rawArguments[i]))
            return QStringLiteral("Argument refusé : « %1 » n'est pas du texte UTF-8 valide, et "
                                  "Quimbel ne change aucun nom")
                .arg(EscapedText::ofBytes(rawArguments[i]));
    return std::nullopt;
}

} // namespace RawArguments
