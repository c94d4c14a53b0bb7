// %FILENAME%.%FILEEXT%
// Author:  %DEVELOPER%
// Date:    %DATE% %TIME%
// Created with Snipvault %PGVER%

using System;

namespace Snippets
{
    public static class Snippet
    {
        %CURSOR%
    }
}
