      * %FILENAME%.%FILEEXT%
      * Author:  %DEVELOPER%
      * Date:    %DATE% %TIME%
      * Created with Snipvault %PGVER%
       IDENTIFICATION DIVISION.
       PROGRAM-ID. SNIPPET.
       AUTHOR. %DEVELOPER%.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
       PROCEDURE DIVISION.
           %CURSOR%
           STOP RUN.
