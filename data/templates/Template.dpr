{
  %FILENAME%.%FILEEXT%
  Author:  %DEVELOPER%
  Date:    %DATE% %TIME%
  Created with Snipvault %PGVER%
}

program Snippet;

{$APPTYPE CONSOLE}

uses
  SysUtils;

begin
  %CURSOR%
end.
