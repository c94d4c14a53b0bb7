#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The temporary files the program writes beside a file before it takes that file's name, and their removal when
// a program killed while writing left them behind (a save of a large tip leaves megabytes).

/// A writer's temporary: this prefix and QTemporaryFile's six letters for "XXXXXX".
inline constexpr QLatin1String WriteTemporaryPrefix(".snv-write-");
/// A copy's or raw-byte save's temporary: this prefix and a 64-bit random number in base 36.
inline constexpr QLatin1String NameTemporaryPrefix(".snv-name-");

/// True for a name the program gives its temporaries, as bytes: ".snv-write-" and six ASCII letters, or
/// ".snv-name-" and a 64-bit number as QString::number writes it in base 36 (lower case, no leading zero).
/// Example: ".snv-write-OrsvtP" and ".snv-name-3w5e11264sgsf" are; ".snv-write-notes1", ".snv-name-00" are not.
bool IsProgramTemporaryName(QByteArrayView name);

/// Removes the program's temporaries (IsProgramTemporaryName) from each of `folders` (decoded, ending with "/")
/// and from every folder below them that is not hidden, when both their modification and change times lie before
/// `staleBefore`. Only regular files go: never a folder or a link, no folder is entered through a link, and
/// nothing is removed where a guarded archive folder leads outside (LeadsOutsideArchive). Returns how many went.
int RemoveStaleTemporaries(const QStringList &folders, const QDateTime &staleBefore);

/// RemoveStaleTemporaries on a thread of the global pool, for temporaries that were last written well before
/// `started` (the margin covers file systems with coarse times), so that a large archive or a slow share does
/// not hold the window. Call it once the program is the only copy running.
void StartStaleTemporarySweep(const QStringList &folders, const QDateTime &started);
