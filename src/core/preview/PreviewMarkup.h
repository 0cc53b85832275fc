#pragma once

#include <QString>

// Markup pieces of the preview pages. Selector text lands in the generated page as
// element names, attribute values and text; these helpers keep it from ever adding
// markup of its own, while ordinary selectors come out unchanged.
namespace PreviewMarkup {

// Text or a double-quoted attribute value: & < > " escaped.
QString escaped(const QString &text);

// A name taken from a selector for an element or attribute name position. A plain name
// comes back unchanged. A name that would end the tag early (white space, "/", ">", "="
// and the like) is cut there, which is the element the browser would have made anyway,
// without the attributes that would have followed. Empty when nothing usable is left.
QString safeName(const QString &name);

// "<" + name + attributes + ">" for a name from a selector; when the name cannot be an
// element without danger ("script", or nothing left after safeName), the tag is written
// as visible text instead. attributes is already escaped markup (" CLASS=\"x\"").
QString startTag(const QString &name, const QString &attributes = QString());
QString endTag(const QString &name);

// ` CLASS="value"` with the value escaped; empty for an empty class name with no dot.
QString classAttribute(const QString &value);

// Sheet text for the inside of a style element: every "</style" (any case) gets its
// slash escaped for CSS ("<\/style"), which means the same to CSS and cannot end the element.
QString styleElementText(const QString &sheetText);

// The file address of a local file or folder ("file:///home/u/x.htm"); a folder's ends in "/".
QString fileAddress(const QString &path);
QString folderAddress(const QString &folder);

} // namespace PreviewMarkup
