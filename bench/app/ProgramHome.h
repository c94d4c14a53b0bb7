#pragma once

// A private home for the real program in a benchmark: its settings, an archive of generated tips and the
// environment that points the program at them.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QString>

inline void WriteBenchFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

/// Settings that skip the first-start questions plus `settings` (lines of the General group), and `tips` tips
/// over 10 languages of `categories` categories.
inline void PrepareProgramHome(const QString &home, int tips, int categories, const QByteArray &settings = {})
{
    WriteBenchFile(home + "/.config/Quillmarsh/Snipvault.conf",
                   "[General]\nLanguage=English\nCheckUpdate=0\nLeft=10\nTop=10\n" + settings);
    const QString archive = home + "/.local/share/ZOR/SNV/SNV.Tips/";
    for (int i = 0; i < tips; ++i)
        WriteBenchFile(
            archive + QStringLiteral("Language %1/Category %2/Tip %3.cpp").arg(i % 10).arg(i / 10 % categories).arg(i),
            "int main() { return 0; }\n");
}

/// The caller's environment with the program's folders under `home` (a private runtime folder made there).
inline QProcessEnvironment ProgramEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_RUNTIME_DIR", home + "/run");
    QDir().mkpath(home + "/run");
    QFile::setPermissions(home + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return environment;
}
