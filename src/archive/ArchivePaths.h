#pragma once

#include <QString>

#include <optional>

// Where the program's own folders and the archive lie. Every folder path ends with "/".
struct ArchivePaths
{
    QString ExeName;       // the executable's full path after AdjustExecutableName
    QString ProgramFolder; // the folder of ExeName
    QString ProgramName;   // ExeName's file name without ".exe": the prefix of every folder below
    QString DataFolder;    // the per-user data folder
    QString TipsFolder;    // archive root + ProgramName + ".Tips/"
    QString TemplatesFolder;
    QString SyntaxFolder;
    QString LanguageFolder; // ProgramFolder + ProgramName + ".Lng/"
    QString SkinsFolder;    // ProgramFolder + ProgramName + ".Skins/"
};

/// Builds with a "PE" or "TRA" suffix share the plain build's folders: SNVPE and SNVTRA.exe become SNV and
/// SNV.exe. A "PE" suffix is dropped first, then a "TRA" suffix, letters compared without regard to case.
QString AdjustExecutableName(const QString &executablePath);

/// Fills every path from the executable and the application-data folder (with its trailing "/") and creates
/// the missing local folders; failures leave a folder missing and are not reported.
ArchivePaths ComputeStartupPaths(const QString &executablePath, const QString &applicationDataFolder);

/// The templates folder of the local archive, whatever the mode: the only place templates are installed,
/// since the program never writes into a remote folder it did not find. Empty without a data folder.
QString LocalTemplatesFolder(const ArchivePaths &paths);

/// Derives the three archive folders from the mode. An empty remote path becomes "?", which names no
/// folder, so that the remote check falls back to the local archive. The remote path is used as stored.
void RecomputeArchivePaths(ArchivePaths &paths, bool local, QString &remotePath);

/// True when remote mode is set but its tips folder is missing or no remote path is given: the caller warns
/// and switches to local mode.
bool RemoteTipsFolderMissing(const ArchivePaths &paths, bool local, const QString &remotePath);

/// The remote path for a folder picked in the folder browser: its parent with a trailing "/", when the
/// picked folder's own name is exactly ProgramName + ".Tips"; nothing otherwise. Sets the tips and
/// templates folders on success; the syntax folder follows at the next RecomputeArchivePaths.
std::optional<QString> AcceptChosenRemoteFolder(ArchivePaths &paths, const QString &chosenFolder);

/// The folder browser's title from the translated words "Select" and "folder:".
QString ChooseRemoteFolderTitle(const ArchivePaths &paths, const QString &select, const QString &folderWord);
