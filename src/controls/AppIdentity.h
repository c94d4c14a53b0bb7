#pragma once

#include <QString>

// The names the program is known by, kept in the lowest library so that every subsystem says them alike: the data
// folder, crash-report subjects and autostart use the application name; window and dialog titles and the settings store
// use the title.
namespace AppIdentity {
inline const QString ApplicationName = QStringLiteral("SNV");
inline const QString ApplicationTitle = QStringLiteral("Snipvault");
inline const QString MakerName = QStringLiteral("Quillmarsh");
} // namespace AppIdentity
