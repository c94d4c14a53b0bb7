#!/usr/bin/env python3
# %FILENAME%.%FILEEXT%
# Author:  %DEVELOPER%
# Date:    %DATE% %TIME%
# Created with Snipvault %PGVER%


def main():
    %CURSOR%


if __name__ == "__main__":
    main()
