/*
 * %FILENAME%.%FILEEXT%
 * Author:  %DEVELOPER%
 * Date:    %DATE% %TIME%
 * Created with Snipvault %PGVER%
 */

#include <stdio.h>

%CURSOR%
