#pragma once
// Qt's own texts (the buttons and file dialogs Qt draws) in the language of
// the window: German unless a language pack is chosen, whose texts are
// English-based.
#include <QString>
#include <memory>

class QTranslator;

// Loads and installs Qt's German translation when packPath is empty (the
// built-in German texts); null when none is wanted or none is installed.
// Removed again when the returned translator is destroyed.
std::unique_ptr<QTranslator> installQtTranslations(const QString& packPath);
