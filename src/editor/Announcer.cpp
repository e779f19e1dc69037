#include "Announcer.h"

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setAccessibleDescription(QStringLiteral("Annonces de l'éditeur"));
    setGeometry(0, 0, 0, 0);
}

// Setting the name is what tells assistive technology; the same text twice is told twice.
void Announcer::announce(const QString& text)
{
    setAccessibleName(text);
}
