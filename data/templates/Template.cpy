      * %FILENAME%.%FILEEXT%
      * Author:  %DEVELOPER%
      * Date:    %DATE% %TIME%
      * Created with Snipvault %PGVER%
       01  SNIPPET-RECORD.
           %CURSOR%
