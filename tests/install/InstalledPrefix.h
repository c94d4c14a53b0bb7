#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// This build installed with `cmake --install` into a temporary prefix, removed with the object.
class InstalledPrefix final
{
public:
    /// Empty when the install succeeded; else what cmake said.
    QString Install()
    {
        if (!m_folder.isValid())
            return QStringLiteral("no temporary folder");
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(SNV_CMAKE_COMMAND),
                    {QStringLiteral("--install"), QStringLiteral(SNV_BUILD_DIR), QStringLiteral("--prefix"), Path()});
        if (!cmake.waitForFinished(120000) || cmake.exitStatus() != QProcess::NormalExit || cmake.exitCode() != 0)
            return QString::fromLocal8Bit(cmake.readAll()) + cmake.errorString();
        return {};
    }

    QString Path() const { return m_folder.path(); }

    /// `relative` inside the prefix ("lib/snipvault/SNV").
    QString File(const QString &relative) const { return m_folder.filePath(relative); }

    QString ProgramFolder() const { return File(QStringLiteral("lib/snipvault")) + QLatin1Char('/'); }

private:
    QTemporaryDir m_folder;
};
