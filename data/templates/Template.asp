<%@ Language="VBScript" %>
<%
' %FILENAME%.%FILEEXT%
' Author:  %DEVELOPER%
' Date:    %DATE% %TIME%
' Created with Snipvault %PGVER%
Option Explicit

%CURSOR%
%>
