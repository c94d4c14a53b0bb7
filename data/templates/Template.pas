{
  %FILENAME%.%FILEEXT%
  Author:  %DEVELOPER%
  Date:    %DATE% %TIME%
  Created with Snipvault %PGVER%
}

unit Snippet;

interface

implementation

%CURSOR%

end.
