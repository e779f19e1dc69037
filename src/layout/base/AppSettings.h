#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// Where Quimbel keeps its settings (recent layouts, the last values of a form, the models
// folder): the system's place for the user (the registry on Windows, an ini file under ~/.config
// elsewhere), or, for the portable copy, the file Quimbel.ini beside the program when one stands
// there, so that a copy run from a USB key writes nothing into the machine it runs on. Every
// setting is read and written through open(), the one place that makes a QSettings.
namespace AppSettings
{
inline const QString portableName = QStringLiteral("Quimbel.ini");

// The portable settings file beside the program; empty when there is none.
QString portableFile();
std::unique_ptr<QSettings> open();
} // namespace AppSettings
