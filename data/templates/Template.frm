' %FILENAME%.%FILEEXT%
' Author:  %DEVELOPER%
' Date:    %DATE% %TIME%
' Created with Snipvault %PGVER%

Option Explicit

Private Sub Form_Load()
    %CURSOR%
End Sub
