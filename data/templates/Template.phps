<?php
/*
 * %FILENAME%.%FILEEXT%
 * Author:  %DEVELOPER%
 * Date:    %DATE% %TIME%
 * Created with Snipvault %PGVER%
 */

%CURSOR%
