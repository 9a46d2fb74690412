// A syntax error: reported as "Exception" with the line and a caret line.
var ok = 1;
var broken = = 2;
