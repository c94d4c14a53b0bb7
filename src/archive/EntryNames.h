#pragma once

#include <QString>

/// Turns a typed or imported name into a safe path element. Dropped: the characters that Windows forbids in
/// names (NUL, " * / : < > ? \ |) and the control characters 1 to 31, so that an archive stays portable;
/// a "." is dropped when `removeDots`, else replaced by `dot` when `substituteDots`; leading and trailing
/// characters of code 32 or lower are trimmed. `dot` is cleaned the same way first, so a substitute can
/// never bring a separator or a dot back. Names: (name, false, true, dot); extensions and the substitute
/// itself: (text, true, false). "my.first tip" with dot "_" gives "my_first tip"; "a/b:c" gives "abc".
QString CleanEntryName(const QString &name, bool removeDots, bool substituteDots, const QString &dot = QString());

// The dot-substitute field after an edit: its cleaned text and where the caret goes.
struct DotFieldEdit
{
    QString Text;
    int Caret = 0;
};

/// The field keeps the caret where it was when the length stays, one place left when the text got shorter
/// and one place right when it got longer.
DotFieldEdit CleanDotField(const QString &text, int caret);

/// The name up to the last dot of a file name, and the extension after it (without the dot): "Report.Q3.TXT"
/// gives "Report.Q3" and "TXT"; "readme" gives "readme" and ""; ".htaccess" gives "" and "htaccess".
QString FileBaseName(const QString &fileName);
QString FileExtension(const QString &fileName);

/// The file name of a path: the part after the last "/".
QString PathFileName(const QString &path);

/// The folder of a file path, with its "/": "/t/C/Cat/a.txt" gives "/t/C/Cat/".
QString PathFolder(const QString &filePath);

/// The last element of a folder path: "/t/C/Cat/" gives "Cat".
QString FolderName(const QString &folderPath);

/// The parent folder of a folder path ending with "/", with its "/": "/t/C/Cat/" gives "/t/C/".
QString ParentFolder(const QString &folderPath);

/// The name under which `name` already exists in `folder` (ending with "/"): `name` itself, else an entry
/// that differs from it only in letter case (such names would clash in an archive copied to Windows);
/// empty when there is none. Hidden entries count.
QString ExistingEntryName(const QString &folder, const QString &name);
