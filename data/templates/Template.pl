#!/usr/bin/perl
# %FILENAME%.%FILEEXT%
# Author:  %DEVELOPER%
# Date:    %DATE% %TIME%
# Created with Snipvault %PGVER%

use strict;
use warnings;

%CURSOR%
