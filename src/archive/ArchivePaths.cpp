/*
 * Derives the program's folders from the executable path and the per-user data folder, and points
 * the archive's tips, templates and syntax folders at either that data folder or a remote root.
 * ComputeStartupPaths runs first: it normalizes the executable name, fills the program-side
 * folders, sets the archive folders under the data folder and creates each missing folder.
 * RecomputeArchivePaths and AcceptChosenRemoteFolder later rewrite the archive folders in place,
 * and each time the tips and templates folders are set they pass through GuardArchiveFolder.
 */
#include "archive/ArchivePaths.h"

#include "archive/ArchiveBounds.h"
#include "controls/AppIdentity.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString WithSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// Drops `suffix` from the end of `base`, compared without regard to case.
bool DropSuffix(QString &base, QLatin1String suffix)
{
    if (!base.endsWith(suffix, Qt::CaseInsensitive))
        return false;
    base.chop(suffix.size());
    return true;
}

void SetArchiveFolders(ArchivePaths &paths, const QString &root)
{
    paths.TipsFolder = root + paths.ProgramName + QStringLiteral(".Tips/");
    paths.TemplatesFolder = root + paths.ProgramName + QStringLiteral(".Templates/");
    paths.SyntaxFolder = root + paths.ProgramName + QStringLiteral(".Syntax/");
    // Whatever folders the archive is in, no write leaves them through a link.
    GuardArchiveFolder(paths.TipsFolder);
    GuardArchiveFolder(paths.TemplatesFolder);
}

void CreateFolder(const QString &folder)
{
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}

} // namespace

QString AdjustExecutableName(const QString &executablePath)
{
    // With no slash, lastIndexOf gives -1, so folder is empty and base is the whole path.
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    const QString folder = executablePath.left(slash + 1);
    QString base = executablePath.mid(slash + 1);
    QString extension;
    if (base.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        extension = base.right(4);
        base.chop(4);
    }
    bool adjusted = DropSuffix(base, QLatin1String("PE"));
    // DropSuffix comes before the || so it runs even when "PE" matched: "SNVTRAPE" loses both
    // suffixes and becomes "SNV".
    adjusted = DropSuffix(base, QLatin1String("TRA")) || adjusted;
    // An adjusted name gets a lowercase ".exe" ("SNVPE.EXE" becomes "SNV.exe"); an unadjusted name
    // keeps its extension's case as found.
    if (adjusted && !extension.isEmpty())
        extension = QStringLiteral(".exe");
    return folder + base + extension;
}

ArchivePaths ComputeStartupPaths(const QString &executablePath, const QString &applicationDataFolder)
{
    ArchivePaths paths;
    paths.ExeName = AdjustExecutableName(executablePath);
    const QFileInfo exe(paths.ExeName);
    paths.ProgramFolder = WithSlash(exe.path());
    paths.ProgramName = exe.fileName();
    if (paths.ProgramName.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        paths.ProgramName.chop(4);
    paths.LanguageFolder = paths.ProgramFolder + paths.ProgramName + QStringLiteral(".Lng/");
    paths.SkinsFolder = paths.ProgramFolder + paths.ProgramName + QStringLiteral(".Skins/");
    CreateFolder(paths.LanguageFolder);
    CreateFolder(paths.SkinsFolder);

    // The data folder is named after the application, not the executable, so renamed builds share it.
    paths.DataFolder = applicationDataFolder.isEmpty() ? QString()
                                                       : applicationDataFolder + QStringLiteral("ZOR/") +
                                                             AppIdentity::ApplicationName + QLatin1Char('/');
    // Must follow the DataFolder assignment, since the archive folders are built under it.
    SetArchiveFolders(paths, paths.DataFolder);
    for (const QString &folder : {paths.DataFolder, paths.TipsFolder, paths.TemplatesFolder, paths.SyntaxFolder})
        CreateFolder(folder);
    return paths;
}

QString LocalTemplatesFolder(const ArchivePaths &paths)
{
    return paths.DataFolder.isEmpty() ? QString()
                                      : paths.DataFolder + paths.ProgramName + QStringLiteral(".Templates/");
}

void RecomputeArchivePaths(ArchivePaths &paths, bool local, QString &remotePath)
{
    // The "?" is written back through the reference, so the caller's stored remote path changes
    // too, and the archive folders become "?" + ProgramName + ".Tips/" and so on.
    if (remotePath.isEmpty())
        remotePath = QStringLiteral("?");
    SetArchiveFolders(paths, local ? paths.DataFolder : remotePath);
}

bool RemoteTipsFolderMissing(const ArchivePaths &paths, bool local, const QString &remotePath)
{
    if (local)
        return false;
    QString tips = paths.TipsFolder;
    if (tips.endsWith(QLatin1Char('/')))
        tips.chop(1);
    // An empty remote path counts as missing even when TipsFolder names an existing folder.
    return remotePath.isEmpty() || !QFileInfo(tips).isDir();
}

std::optional<QString> AcceptChosenRemoteFolder(ArchivePaths &paths, const QString &chosenFolder)
{
    QString folder = chosenFolder;
    // The size check keeps a lone "/"; "/x/SNV.Tips//" becomes "/x/SNV.Tips", whose file name is
    // "SNV.Tips" and whose parent is "/x".
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QFileInfo chosen(folder);
    // The comparison is exact and case-sensitive, so "snv.tips" is refused for a program named
    // "SNV".
    if (chosen.fileName() != paths.ProgramName + QStringLiteral(".Tips"))
        return std::nullopt;
    // The parent "/x" becomes "/x/", which is both the returned remote path and the root of the
    // new folders.
    const QString remotePath = WithSlash(chosen.path());
    paths.TipsFolder = remotePath + paths.ProgramName + QStringLiteral(".Tips/");
    paths.TemplatesFolder = remotePath + paths.ProgramName + QStringLiteral(".Templates/");
    GuardArchiveFolder(paths.TipsFolder);
    GuardArchiveFolder(paths.TemplatesFolder);
    return remotePath;
}

QString ChooseRemoteFolderTitle(const ArchivePaths &paths, const QString &select, const QString &folderWord)
{
    return select + QStringLiteral(" \"") + paths.ProgramName + QStringLiteral(".Tips\" ") + folderWord;
}
