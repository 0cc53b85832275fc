#pragma once

#include <QString>
#include <QStringView>

// The url() of a value, written so that CSS reads the address back exactly, and read as
// CSS reads it.

// "url('address')", or in double quotes when the address holds a single quote and no
// double one, so that no quote needs an escape where one can be avoided. A quote that
// still needs one, a backslash and a control character (a line break ends a string) are
// escaped.
QString composeUrlValue(const QString &address);

// The address in the first url() of a value (found ignoring case), its quotes and escapes
// undone: a quoted address as written, an unquoted one without its surrounding blanks.
// Empty when the value has no url(); an unclosed one runs to the end.
QString readUrlAddress(QStringView value);
