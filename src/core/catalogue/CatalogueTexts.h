#pragma once

#include <QString>
#include <QStringList>

// The catalogue's texts a user reads (category names, descriptions, choices that open an
// editor) in the user's language; property names and values are CSS and stay as they are.
// The lists keep the catalogue's own text as the key and show this one.
QString catalogueText(const QString &text);

// Every text catalogueText translates, as marked for the translation template.
QStringList markedCatalogueTexts();
